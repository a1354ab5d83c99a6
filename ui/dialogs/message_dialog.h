#pragma once
// The shared warning and confirmation dialog Tmessage1: a caption, a centred message beside an
// icon, OK and Cancel. The caller sets PendingAction, which says what OK carries out on the
// document after closing the dialog (files/new_document.h); the editors add their own share
// through the hooks.

#include <QDialog>

#include <functional>
#include <map>

#include "document/new_document.h"

class QLabel;
class QPushButton;

namespace qx {

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(Codeplug& doc, QWidget* parent = nullptr);

    // The editors' share after OK carried out a new document or a clear.
    void setAfter(pending::Action outcome, std::function<void()> run);

    // Show(caption, message, action): shows the dialog modally; returns when it has closed and
    // OK's action, if any, has run.
    void ask(const QString& caption, const QString& message, pending::Action action);
    void ask(const MessageRequest& request);

    // The question before unsaved changes are lost: the same dialog with three buttons, Save (in OK's
    // place), Discard and Cancel. It carries out nothing; the caller acts on the answer. Closing the
    // dialog any other way answers Cancel.
    enum class Answer { Save, Discard, Cancel };
    Answer askToSave(const QString& caption, const QString& message, const QString& save, const QString& discard,
                     const QString& cancel);

    // Carries out `action` as OK would, without asking (a question asked already decided it).
    void carryOut(pending::Action action);

    pending::Action pendingAction() const { return pending_.value(); }
    QString message() const;
    // OK and Cancel, strings 7 and 8.
    void setButtonTexts(const QString& ok, const QString& cancel);

    // OK: closes, then carries out the pending action and the editors' share.
    void acceptAndCarryOut();
    void cancel();

private:
    void showCentred();

    Codeplug& doc_;
    PendingAction pending_;
    QLabel* cap1_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* discard_ = nullptr;  // shown only by askToSave
    Answer answer_ = Answer::Cancel;
    bool asking_ = false;  // askToSave is showing the dialog
    std::map<pending::Action, std::function<void()>> after_;
};

}  // namespace qx
