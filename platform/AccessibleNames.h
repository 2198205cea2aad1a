#pragma once

#include <vector>

class QWidget;
class TControl;

// Names for assistive technology, given once a form's controls all stand:
// buttons read their captions, edits and grids the labels of their row.
void nameControls(QWidget& window, const std::vector<TControl*>& controls);
