/*
 * Shows an import's preview before it is applied: the replaced count, a table of refused input
 * (line, column, value, reason), and a list of warnings. ask shows one preview modally and reports
 * whether OK was taken. When a rebuild function is given, the by-location box lets the user switch
 * placement, and showPreview redraws from what rebuild_ returns. A failed preview shows its error
 * and disables OK, so ask then returns false.
 */
#include "ui/dialogs/preview_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/string_ids.h"
#include "model/text_util.h"
#include "ui/dialogs/dialog_parts.h"

namespace qx {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PreviewDialog::PreviewDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("PreviewDialog");
    setModal(true);
    // Starts with the built-in texts, which retext reads again at each ask.
    text_ = builtInText();

    count_ = new QLabel(this);
    count_->setObjectName("countLabel");
    count_->setTextFormat(Qt::PlainText);
    count_->setWordWrap(true);
    byLocation_ = new QCheckBox(this);
    byLocation_->setObjectName("byLocationBox");
    refusedCaption_ = new QLabel(this);
    refusedCaption_->setObjectName("refusedLabel");
    refused_ = resultTable(4, "refusedTable", this);
    refused_->horizontalHeader()->setStretchLastSection(true);
    warningsCaption_ = new QLabel(this);
    warningsCaption_->setObjectName("warningsLabel");
    warnings_ = new QListWidget(this);
    warnings_->setObjectName("warningList");
    ok_ = namedButton("okButton", this, true);
    cancel_ = namedButton("cancelButton", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(byLocation_);
    layout->addWidget(refusedCaption_);
    // The refused table gets three times the extra height that the warning list gets.
    layout->addWidget(refused_, 3);
    layout->addWidget(warningsCaption_);
    layout->addWidget(warnings_, 1);
    layout->addLayout(buttonRow({ok_, cancel_}));
    resize(620, 420);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(byLocation_, &QCheckBox::toggled, this, &PreviewDialog::placementToggled);
}

void PreviewDialog::retext()
{
    ok_->setText(text_(msg::Ok));
    cancel_->setText(text_(msg::Cancel));
    byLocation_->setText(text_(msg::ByLocation));
    refused_->setHorizontalHeaderLabels({text_(msg::Line), text_(msg::Column), text_(msg::Value), text_(msg::Reason)});
}

bool PreviewDialog::ask(const QString& title, Result<Preview> preview, Rebuild rebuild)
{
    setWindowTitle(title);
    retext();
    rebuild_ = std::move(rebuild);
    // Signals are blocked so that unchecking the box does not run placementToggled, which would
    // replace the preview passed in with a rebuilt one.
    byLocation_->blockSignals(true);
    byLocation_->setChecked(false);
    byLocation_->blockSignals(false);
    // The box appears only when a rebuild function was given.
    byLocation_->setVisible(bool(rebuild_));
    showPreview(preview);
    const bool accepted = exec() == QDialog::Accepted;
    // The rebuild function is dropped once the dialog has closed, so it is not kept past this ask.
    rebuild_ = {};
    // ok_ is disabled only while an error is shown, so a dialog accepted while showing a failed
    // preview, such as a failed rebuild after a toggle, still returns false.
    return accepted && ok_->isEnabled();
}

void PreviewDialog::placementToggled(bool byLocation)
{
    // Each toggle rebuilds the whole preview with the new placement and replaces what is shown.
    if (rebuild_)
        showPreview(rebuild_(byLocation));
}

void PreviewDialog::showPreview(const Result<Preview>& preview)
{
    // Both branches below start from an empty table and list, so nothing from an earlier preview
    // remains.
    refused_->setRowCount(0);
    warnings_->clear();
    const auto filled = [this](int number, int count) {
        return utf8(fillIn(text_(number).toStdString(), {std::to_string(count)}));
    };
    if (!preview) {
        // Nothing of the input can be placed (a header without its columns, too large a text).
        preview_ = Preview{};
        count_->setText(utf8(preview.error().message));
        refusedCaption_->setText(filled(msg::Refused, 0));
        warningsCaption_->setText(filled(msg::Warnings, 0));
        ok_->setEnabled(false);
        return;
    }
    preview_ = preview.value();
    count_->setText(filled(msg::Replaced, preview_.replacedCount()));
    refusedCaption_->setText(filled(msg::Refused, int(preview_.refused.size())));
    refused_->setRowCount(int(preview_.refused.size()));
    for (int i = 0; i < int(preview_.refused.size()); ++i) {
        const Refusal& r = preview_.refused[size_t(i)];
        refused_->setItem(i, 0, readOnlyItem(r.line > 0 ? QString::number(r.line) : QString()));
        refused_->setItem(i, 1, readOnlyItem(utf8(r.column)));
        refused_->setItem(i, 2, readOnlyItem(utf8(r.value)));
        refused_->setItem(i, 3, readOnlyItem(utf8(r.reason)));
    }
    refused_->resizeColumnsToContents();
    warningsCaption_->setText(filled(msg::Warnings, int(preview_.warnings.size())));
    for (const InterchangeWarning& w : preview_.warnings) {
        const std::string line =
            w.line > 0 ? fillIn(text_(msg::WarningLine).toStdString(), {std::to_string(w.line), w.text}) : w.text;
        warnings_->addItem(utf8(line));
    }
    ok_->setEnabled(true);
}

}  // namespace qx
