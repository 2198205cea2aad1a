#pragma once

// The program's main window as the tests and tools drive it: the very form
// the program shows, with the catalogue it owns and the current data file's
// name in reach, which the program itself hands to no one.
#include "ui/UforZorvik4.h"

namespace testsupport {

class TestedMainWindow : public TforZorvik3 {
public:
    explicit TestedMainWindow(TComponent* owner = nullptr) : TforZorvik3(owner) {}

    using TforZorvik3::getCompany;
    using TforZorvik3::getNombreFichero;
};

} // namespace testsupport
