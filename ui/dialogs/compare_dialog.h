#pragma once
// Compare With File: the differences between the open document and a channel file, one row each
// (what, this document, the file), in the current language. It only shows; nothing changes.

#include <QDialog>

#include <vector>

#include "document/compare.h"
#include "ui/binding/language_text.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace qx {

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    explicit CompareDialog(QWidget* parent = nullptr);

    void setLanguageText(LanguageText text) { text_ = std::move(text); }

    // Shows the differences against the file named fileName modally.
    void show(const QString& fileName, const std::vector<Difference>& differences);

    QTableWidget* table() const { return table_; }

private:
    LanguageText text_;
    QLabel* count_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qx
