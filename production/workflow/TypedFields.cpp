/*
 * Provides two field helpers. One sets an upper-case validator on a line edit. The other keeps the
 * clipboard out of a confirmation field by removing its context menu and swallowing the copy, cut
 * and paste shortcuts.
 */
#include "production/workflow/TypedFields.h"

#include "platform/ui/Controls.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quorin::production {

namespace {
class NoClipboard : public QObject
{
public:
    using QObject::QObject;
    // Returning true consumes the key press, so the standard shortcut never reaches the line edit;
    // every other event passes on.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste)
                || key->matches(QKeySequence::Cut))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void typeUpperCase(QLineEdit *edit)
{
    edit->setValidator(upperCaseValidator(edit));
}

void refusePaste(QLineEdit *edit)
{
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    // The filter is parented to the edit, so it goes when the edit is deleted.
    edit->installEventFilter(new NoClipboard(edit));
}

} // namespace quorin::production
