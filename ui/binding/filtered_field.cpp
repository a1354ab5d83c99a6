/*
 * Keeps text from entering a line edit by any route that bypasses its key filter. Paste keys,
 * middle-button presses and drag-and-drop are consumed without effect. Committed input-method text
 * is ended as a composition and then inserted character by character, each one checked by the
 * filter against the field's text at that moment.
 */
#include "ui/binding/filtered_field.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace qx {

bool isPasteKey(const QKeyEvent& event)
{
    // Shift+Insert is checked on its own as well as the platform's standard Paste binding.
    return event.matches(QKeySequence::Paste) ||
           (event.key() == Qt::Key_Insert && (event.modifiers() & Qt::ShiftModifier));
}

bool guardFilteredField(QLineEdit& field, QEvent& event, const CharFilter& accepts,
                        const std::function<void()>& afterInsert)
{
    switch (event.type()) {
    case QEvent::KeyPress: return isPasteKey(static_cast<QKeyEvent&>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // X11 pastes the selection on the middle button's release.
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    // Ignoring the event marks the drag as refused, and returning true stops the line edit from
    // accepting the drop itself.
    case QEvent::Drop: event.ignore(); return true;
    case QEvent::InputMethod: {
        auto& ime = static_cast<QInputMethodEvent&>(event);
        if (ime.commitString().isEmpty() && ime.replacementLength() == 0)
            return false;  // composing: nothing enters the text yet
        // End the composition without its text, then let the committed text through the filter.
        QInputMethodEvent ended;
        // The empty event ends the composition, so its preedit text does not stay in the field.
        QCoreApplication::sendEvent(&field, &ended);
        bool inserted = false;
        for (char32_t c : ime.commitString().toUcs4()) {
            if (!accepts(field.text(), c))
                continue;
            const QString before = field.text();
            field.insert(QString::fromUcs4(&c, 1));
            // Only a real change counts, so if the line edit refuses every accepted character,
            // afterInsert does not run.
            inserted = inserted || field.text() != before;
        }
        if (inserted && afterInsert)
            afterInsert();
        return true;
    }
    default: return false;
    }
}

}  // namespace qx
