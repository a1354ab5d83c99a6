/*
 * Implements the shared warning dialog. ask stores the action in pending_ and shows the dialog
 * modally. OK's handler then carries the action out on the document through pending_.ok, and runs
 * the hook registered for the outcome that call returns. askToSave reuses the same widgets with a
 * third button and the asking_ flag, so OK only records an answer; afterwards it restores the
 * texts and the pending action. carryOut follows OK's path without showing anything.
 */
#include "ui/dialogs/message_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "files/language.h"
#include "model/string_ids.h"

namespace qx {

MessageDialog::MessageDialog(Codeplug& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName("Tmessage1");
    setWindowTitle(QStringLiteral("警告"));
    // CustomizeWindowHint with only the title and close hints leaves off the minimise and maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName("Image1");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    icon->setFixedSize(48, 48);

    cap1_ = new QLabel(this);
    cap1_->setObjectName("cap1");
    cap1_->setAlignment(Qt::AlignCenter);
    // Messages carry paths and values from files: never read them as markup.
    cap1_->setTextFormat(Qt::PlainText);
    cap1_->setWordWrap(true);
    cap1_->setMinimumWidth(260);

    // The buttons start with the built-in strings; setButtonTexts can replace them later.
    const StringTable& builtIn = StringTable::builtIn();
    ok_ = new QPushButton(QString::fromStdString(builtIn.text(msg::Ok)), this);
    ok_->setObjectName("bsSkinButton1");
    ok_->setDefault(true);
    cancel_ = new QPushButton(QString::fromStdString(builtIn.text(msg::Cancel)), this);
    cancel_->setObjectName("bsSkinButton2");
    discard_ = new QPushButton(this);
    discard_->setObjectName("bsSkinButton3");
    discard_->hide();
    connect(ok_, &QPushButton::clicked, this, &MessageDialog::acceptAndCarryOut);
    connect(cancel_, &QPushButton::clicked, this, &MessageDialog::cancel);
    // Discard closes through reject, as Cancel does, but first records Discard, which is what
    // askToSave returns.
    connect(discard_, &QPushButton::clicked, this, [this] {
        answer_ = Answer::Discard;
        reject();
    });

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(cap1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(discard_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// One hook is kept per outcome; setting the same outcome again replaces the earlier hook.
void MessageDialog::setAfter(pending::Action outcome, std::function<void()> run) { after_[outcome] = std::move(run); }

void MessageDialog::ask(const QString& caption, const QString& message, pending::Action action)
{
    setWindowTitle(caption);
    cap1_->setText(message);
    pending_.set(action);
    showCentred();
}

void MessageDialog::showCentred()
{
    adjustSize();
    // The dialog is centred on the primary screen's available area; with no screen it stays where
    // it is.
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Focus goes to OK, so Enter confirms.
    ok_->setFocus();
    exec();
}

MessageDialog::Answer MessageDialog::askToSave(const QString& caption, const QString& message, const QString& save,
                                               const QString& discard, const QString& cancel)
{
    // Keeps OK's and Cancel's texts and the pending action, so the plain dialog is the same after
    // the question as it was before.
    const QString okText = ok_->text();
    const QString cancelText = cancel_->text();
    const pending::Action before = pending_.value();
    setWindowTitle(caption);
    cap1_->setText(message);
    ok_->setText(save);
    discard_->setText(discard);
    cancel_->setText(cancel);
    discard_->show();
    // Cancel is the starting answer, so closing from the title bar or with Escape leaves Cancel.
    answer_ = Answer::Cancel;
    asking_ = true;
    showCentred();
    asking_ = false;
    discard_->hide();
    ok_->setText(okText);
    cancel_->setText(cancelText);
    // The question carries nothing out, and leaves the number as the last caller set it.
    pending_.set(before);
    return answer_;
}

void MessageDialog::carryOut(pending::Action action)
{
    pending_.set(action);
    // The outcome returned by pending_.ok picks the hook. If that outcome has no hook, or only an
    // empty function, nothing more runs.
    const pending::Action outcome = pending_.ok(doc_);
    auto it = after_.find(outcome);
    if (it != after_.end() && it->second)
        it->second();
}

void MessageDialog::ask(const MessageRequest& request)
{
    ask(QString::fromStdString(request.caption), QString::fromStdString(request.text), request.action);
}

QString MessageDialog::message() const { return cap1_->text(); }

void MessageDialog::setButtonTexts(const QString& ok, const QString& cancel)
{
    ok_->setText(ok);
    cancel_->setText(cancel);
}

void MessageDialog::acceptAndCarryOut()
{
    // accept() hides the dialog before anything else, so the action and the hooks run with the
    // dialog off screen.
    accept();
    // While askToSave is showing the dialog, OK only records Save and carries nothing out.
    if (asking_) {
        answer_ = Answer::Save;
        return;
    }
    carryOut(pending_.value());
}

void MessageDialog::cancel() { reject(); }

}  // namespace qx
