#pragma once
// The read/write dialog TR_and_W: one transfer with the radio per start press, over the link's
// transfer code. The read and write commands prepare it (probe and open the port, title, start
// text, progress range) and show it modally; showing it runs the band check; closing is refused
// while a transfer runs and closes the port.

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "link/transfer.h"
#include "ui/binding/language_text.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace qx {

class Codeplug;
class MessageDialog;
class RadioSession;

// What a read or write command hands the dialog.
struct TransferRequest {
    TransferMode mode = TransferMode::Read;
    std::string device;       // the device of the selected COM port
    bool singleHead = false;  // the cable echoes what is sent
    bool fast = false;        // each step ends on its reply (Options > Fast Transfer)
    QString title;            // the menu item's caption
    QString startText;        // the toolbar button's caption
    bool verify = false;      // a write reads its blocks back and compares them
};

class RwDialog : public QDialog {
    Q_OBJECT
public:
    RwDialog(Codeplug& doc, MessageDialog& messages, QWidget* parent = nullptr);
    ~RwDialog() override;

    void setLanguageText(LanguageText text) { text_ = std::move(text); }
    // The labels a refused setting is named by (string 147).
    void setSettingLabels(LabelLookup labels) { labels_ = std::move(labels); }
    // Close button (string 2) and status line (five spaces and string 61).
    void retext();
    // After the channel loop of a read (the single-channel page refreshes).
    void setChannelsReadHook(std::function<void()> hook) { channelsRead_ = std::move(hook); }
    // When the dialog is shown, after the band check (the DTMF page hides its call-list editor).
    void setShownHook(std::function<void()> hook) { shown_ = std::move(hook); }
    // What a failed verify names the differences by.
    void setDifferenceLookup(DifferenceLookup names) { differences_ = std::move(names); }
    // A line for the main window's status: where a read's backup went or why it could not be
    // written, and a verified write.
    void setStatusHook(std::function<void(const QString&)> hook) { status_hook_ = std::move(hook); }

    // For a write checks the document first and shows the refusal; then probes the port and, if it
    // cannot be opened, shows the port error. Either way returns false without showing the dialog.
    // Otherwise opens the port and shows the dialog modally; returns when it has been closed.
    bool run(const TransferRequest& request);

    // Start: one transfer, then the failure message if it failed.
    void startTransfer();
    // Close (refused while a transfer runs).
    void requestClose();
    // Cancel: the running transfer stops soon, sends the end command and reports it was cancelled.
    void cancelTransfer();

    bool transferRunning() const;
    int mode() const;
    std::string bandCheckResult() const;
    // What the last transfer reported, with the link's own words on what failed.
    const TransferReport& lastReport() const { return lastReport_; }
    QProgressBar* gauge() const { return gauge_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // A transfer has begun (the start button is disabled) or ended.
    void transferStarted();
    void transferFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool closeAllowed();
    void fitSize();
    void backUpRead();

    Codeplug& doc_;
    MessageDialog& messages_;
    LanguageText text_;
    LabelLookup labels_;
    std::function<void()> channelsRead_;
    std::function<void()> shown_;
    std::function<void(const QString&)> status_hook_;
    DifferenceLookup differences_;
    bool verify_ = false;
    std::unique_ptr<RadioSession> session_;
    TransferReport lastReport_;
    QProgressBar* gauge_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace qx
