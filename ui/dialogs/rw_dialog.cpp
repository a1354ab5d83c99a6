/*
 * Runs transfers with the radio from a modal dialog. run() builds a RadioSession over a Qt serial
 * port with the request's options, and lets the transfer's prepare step check the document and
 * probe the port. Only a session that prepares successfully is kept, and only then is the dialog
 * shown. Each start press runs one transfer to its end and stores its report; a successful read is
 * then backed up, and a failure is shown in the message dialog. Every close passes through done(),
 * which asks the transfer whether it may close.
 */
#include "ui/dialogs/rw_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

#include "document/command_caption.h"
#include "document/new_document.h"
#include "files/backup.h"
#include "link/blocks.h"
#include "link/posix_port.h"
#include "link/radio_session.h"
#include "model/string_ids.h"
#include "model/text_util.h"
#include "ui/binding/qt_serial_port.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/shell/shell_texts.h"

namespace qx {

namespace {
// The designed client size; fitSize may widen the width but always keeps this height.
constexpr int kClientWidth = 332;
constexpr int kClientHeight = 220;
// Three buttons side by side still fit the designed width.
constexpr int kButtonWidth = 80;
}  // namespace

RwDialog::RwDialog(Codeplug& doc, MessageDialog& messages, QWidget* parent)
    : QDialog(parent), doc_(doc), messages_(messages)
{
    setObjectName("R_and_W");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The built-in texts serve until setLanguageText replaces them and retext is called again.
    text_ = builtInText();

    gauge_ = new QProgressBar(this);
    gauge_->setObjectName("bsSkinGauge1");
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    gauge_->setTextVisible(true);

    start_ = new QPushButton(this);
    start_->setObjectName("bsSkinButton1");
    start_->setAutoDefault(false);
    start_->setMinimumWidth(kButtonWidth);
    close_ = new QPushButton(this);
    close_->setObjectName("bsSkinButton2");
    close_->setAutoDefault(false);
    close_->setMinimumWidth(kButtonWidth);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("bsSkinButton3");
    cancel_->setAutoDefault(false);
    cancel_->setMinimumWidth(kButtonWidth);
    // Cancel is enabled only while startTransfer has a transfer running.
    cancel_->setEnabled(false);
    connect(start_, &QPushButton::clicked, this, &RwDialog::startTransfer);
    connect(close_, &QPushButton::clicked, this, &RwDialog::requestClose);
    connect(cancel_, &QPushButton::clicked, this, &RwDialog::cancelTransfer);

    status_ = new QLabel(this);
    status_->setObjectName("bsSkinStatusPanel1");
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setMargin(3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addSpacing(8);
    buttons->addWidget(cancel_);
    buttons->addSpacing(8);
    buttons->addWidget(close_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 8, 18, 8);
    layout->setSpacing(18);
    // Bar and buttons sit in the middle of the space above the status line.
    layout->addStretch(1);
    layout->addWidget(gauge_);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(status_);

    retext();
}

RwDialog::~RwDialog() = default;

void RwDialog::retext()
{
    const QString closeText = text_(msg::OkButton);
    // A language without a text for the OK string falls back to a fixed built-in caption.
    close_->setText(closeText.isEmpty() ? QStringLiteral("关闭") : closeText);
    cancel_->setText(text_(msg::Cancel));
    status_->setText(QString::fromUtf8(shell::kStatusIndent) + text_(msg::Status));
    fitSize();
}

void RwDialog::fitSize()
{
    // The designed size, wider only when a language's texts would not fit.
    setFixedSize(std::max(kClientWidth, minimumSizeHint().width()), kClientHeight);
}

bool RwDialog::run(const TransferRequest& request)
{
    // Texts are looked up by string number and handed to the session as std::string.
    auto lookup = [this](int number) { return text_(number).toStdString(); };
    RadioSessionOptions options;
    options.singleHead = request.singleHead;
    options.fast = request.fast;
    options.text = lookup;
    options.labels = labels_;
    options.refusedCaption = writeCommandCaption(lookup);
    options.device = request.device;
    // A read ends above the maximum to show a full bar; QProgressBar ignores values out of range.
    options.progress = [this](int value) { gauge_->setValue(std::clamp(value, gauge_->minimum(), gauge_->maximum())); };
    options.channelsRead = [this] {
        if (channelsRead_)
            channelsRead_();
    };
    // Verification is asked for only on writes; a read request with verify set does not verify.
    options.verify = request.mode == TransferMode::Write && request.verify;
    options.differences = differences_;
    auto session =
        std::make_unique<RadioSession>(doc_, std::make_unique<QtSerialPort>(request.device), std::move(options));
    // For a write the document is checked before the probe: a refusal touches no port.
    const TransferReport prepared =
        session->transfer().prepare(request.mode, [&request] { return probePort(request.device); });
    if (!prepared.ok()) {
        // What to do about a port that cannot be opened stands under the message.
        const std::string text =
            prepared.advice.empty() ? prepared.message : prepared.message + "\n\n" + prepared.advice;
        messages_.ask(QString::fromStdString(prepared.caption), QString::fromStdString(text), pending::Information);
        return false;
    }
    // A failed prepare returns above and discards the new session, so session_ and the accessors
    // keep answering from the last transfer that was shown.
    session_ = std::move(session);

    setWindowTitle(request.title);
    start_->setEnabled(true);
    start_->setText(request.startText);
    // The bar's range comes from the transfer, and the progress callback clamps to it. With a
    // maximum of 1000, a reported 1040 is shown as 1000.
    gauge_->setRange(0, session_->transfer().progressMax());
    gauge_->setValue(0);
    fitSize();
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Blocks until done() lets the dialog close. The result is true even when no transfer was
    // started.
    exec();
    return true;
}

void RwDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A restore from minimise is a spontaneous show: the band check belongs to opening only.
    if (event->spontaneous())
        return;
    if (session_)
        session_->transfer().showBandCheck();
    start_->setFocus();
    if (shown_)
        shown_();
}

void RwDialog::startTransfer()
{
    // This ignores a press with no prepared session, and a press while a transfer is already
    // running.
    if (!session_ || session_->transfer().running())
        return;
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    emit transferStarted();
    // start() returns only when the transfer has ended, so the buttons are restored right after
    // it.
    lastReport_ = session_->transfer().start();
    const TransferReport& report = lastReport_;
    cancel_->setEnabled(false);
    start_->setEnabled(true);
    if (report.ok() && session_->transfer().mode() == TransferMode::Read)
        backUpRead();
    if (report.ok() && session_->transfer().mode() == TransferMode::Write && session_->transfer().verify() &&
        status_hook_)
        status_hook_(text_(msg::Verified));
    // transferFinished is emitted before any failure message opens.
    emit transferFinished(report.ok());
    if (!report.ok())
        messages_.ask(QString::fromStdString(report.caption), QString::fromStdString(report.message),
                      pending::Information);
}

void RwDialog::backUpRead()
{
    // A backup that cannot be written never fails the read: the status line says so.
    auto saved = saveBackup(backupFolder(), doc_, session_->transfer().readImage().bytes(), std::time(nullptr));
    const int number = saved ? msg::BackupSaved : msg::BackupFailed;
    const std::string detail = saved ? saved.value().channelFile : saved.error().message;
    const QString line = QString::fromStdString(fillIn(text_(number).toStdString(), {detail}));
    if (status_hook_)
        status_hook_(line);
}

void RwDialog::cancelTransfer()
{
    // With nothing running, cancel does nothing.
    if (session_ && session_->transfer().running())
        session_->transfer().cancel();
}

// close() on a dialog ends in done(), where the close can still be refused.
void RwDialog::requestClose() { close(); }

bool RwDialog::closeAllowed()
{
    // Without a session, as when run() has never succeeded, closing is always allowed.
    if (!session_)
        return true;
    // Whatever the transfer's close() answers decides whether the dialog may close.
    return session_->transfer().close();
}

void RwDialog::done(int result)
{
    // Every way of closing ends here: the close button, the close box, Escape.
    if (!closeAllowed())
        return;
    QDialog::done(result);
}

bool RwDialog::transferRunning() const { return session_ && session_->transfer().running(); }

// Gives 0 without a session; otherwise the TransferMode as an int.
int RwDialog::mode() const { return session_ ? int(session_->transfer().mode()) : 0; }

std::string RwDialog::bandCheckResult() const
{
    // Without a session, the answer is the fixed kNoChannelInBand text.
    return session_ ? session_->transfer().bandCheckResult() : std::string(kNoChannelInBand);
}

}  // namespace qx
