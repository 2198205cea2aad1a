#pragma once

#include <QProxyStyle>

// The desktop's own style, as Qt would choose it, but for the pictures of a
// menu bar's and a tool bar's overflow buttons, which it reads only when
// something first draws or measures them. A form's menu bar never shows
// its button (the window widens to show every menu), yet Qt asks for the
// picture as it builds the bar; read then, the first picture makes Qt load
// every image-format plugin it has before the first window can show.
// Everything else is the base style's.
class DeferredIconStyle final : public QProxyStyle {
public:
    DeferredIconStyle() = default;

    [[nodiscard]] QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                                     const QWidget* widget = nullptr) const override;
};
