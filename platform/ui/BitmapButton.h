#pragma once

#include <QPushButton>

namespace quorin {

// A button with a picture. Kind Cancel answers Escape in its window; kind OK
// answers Enter when the window sets it as its default.
class BitmapButton : public QPushButton
{
    Q_OBJECT
public:
    enum Kind { Custom, Ok, Cancel };

    explicit BitmapButton(const QString &text, QWidget *parent = nullptr, Kind kind = Custom);
    // A button of its kind's own caption: "OK", "Cancelar".
    BitmapButton(Kind kind, QWidget *parent);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace quorin
