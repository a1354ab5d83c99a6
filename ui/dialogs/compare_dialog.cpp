/*
 * Shows a modal, read-only table of differences with a count line above it and one OK button. Its
 * texts come from text_, which is the built-in table until setLanguageText replaces it. show reads
 * those texts again each time, so a language change reaches the next show. show fills the title,
 * headers, count and rows, and then runs the dialog.
 */
#include "ui/dialogs/compare_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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

CompareDialog::CompareDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("CompareDialog");
    setModal(true);
    text_ = builtInText();

    count_ = new QLabel(this);
    count_->setObjectName("countLabel");
    count_->setTextFormat(Qt::PlainText);
    table_ = resultTable(3, "compareTable", this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    ok_ = namedButton("okButton", this, true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttonRow({ok_}));
    resize(620, 420);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void CompareDialog::show(const QString& fileName, const std::vector<Difference>& differences)
{
    // The title template's placeholder is filled with the file name through fillIn.
    setWindowTitle(utf8(fillIn(text_(msg::CompareTitle).toStdString(), {fileName.toStdString()})));
    ok_->setText(text_(msg::Ok));
    table_->setHorizontalHeaderLabels({text_(msg::CompareWhat), text_(msg::CompareThis), text_(msg::CompareFile)});
    // An empty list shows the NoDifferences text instead of a count. Three differences, for
    // example, fill the count template with "3".
    count_->setText(differences.empty() ? text_(msg::NoDifferences)
                                        : utf8(fillIn(text_(msg::DifferenceCount).toStdString(),
                                                      {std::to_string(differences.size())})));
    // Setting the row count first trims rows left over from a previous show, and setItem replaces
    // the items in the rows that remain.
    table_->setRowCount(int(differences.size()));
    for (int i = 0; i < int(differences.size()); ++i) {
        const Difference& d = differences[size_t(i)];
        table_->setItem(i, 0, readOnlyItem(d.what));
        table_->setItem(i, 1, readOnlyItem(d.left));
        table_->setItem(i, 2, readOnlyItem(d.right));
    }
    table_->resizeColumnsToContents();
    // A little air after the longest text of each column.
    for (int c = 0; c < table_->columnCount() - 1; ++c)
        table_->setColumnWidth(c, table_->columnWidth(c) + 12);
    exec();
}

}  // namespace qx
