#pragma once

#include <QPushButton>

namespace quorin {

// The "..." button beside a code field that opens a lookup. It is as wide as its text
// needs under the window's style, a skin's padding included, and no wider: a fixed
// narrow width would leave a padded skin room for one dot only. Clicking it leaves the
// focus where it was.
class LookupButton : public QPushButton
{
public:
    explicit LookupButton(const QString &name, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace quorin
