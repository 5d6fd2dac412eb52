#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/form.h"
#include "platform/xls/workbookreader.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

// A label that acts as a link: a click runs its handler.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// How a number cell that is not finite is named in messages ("非数字",
// "正无穷大", "负无穷大"); empty for any other cell.
QString NonFiniteNumberName(const QVariant& cell);

// One data row of the worksheet, its cells found by column title.
class ExcelRow {
  public:
    ExcelRow(const xls::SheetTable* sheet, int index) : m_sheet(sheet), m_index(index) {}

    // The cell as read: null when empty, text, an integer, a number or a date
    // (a number that is not finite as its text).
    QVariant value(const QString& title) const;
    // Its text: a number key as its digits, a date as "yyyy-M-d".
    QString text(const QString& title) const;
    QString trimmed(const QString& title) const { return text(title).trimmed(); }
    // For a numeric column: 0 for an empty cell, a number cell's number, or
    // the trimmed text (which the database refuses unless it is a number).
    QVariant numberOrZero(const QString& title) const;
    // For a numeric column read strictly: 0 for an empty cell, a number
    // cell's number, text that is wholly a number; nothing for other text.
    std::optional<double> number(const QString& title) const;
    // The same for a row that AcceptRows let through: throws db::DbError
    // when the cell is no number after all.
    double checkedNumber(const QString& title) const;
    int index() const { return m_index; }

  private:
    const xls::SheetTable* m_sheet;
    int m_index;
};

// The key checks of a keyed import: keys repeated in the sheet, then keys
// the shop already stores.
struct ImportKeyCheck {
    QString table;       // e.g. 库存资料
    QString column;      // its key column, e.g. 串码
    QString keyWord;     // the key in the warnings, e.g. 串码
    QString repeatWord;  // the key in the repeat warning's closing sentence
};

// What one import dialog gives the common frame.
struct ExcelImportSetup {
    QString objectName;
    QString caption;
    QStringList instructions;  // the lines of the group "说明"
    QString startCaption = QStringLiteral("开始导入");
    QString helpLinkText = QStringLiteral("如何导入用EXCEL2007(2010)等编辑的表格?");
    QString keyColumn;    // the sheet column that keys a row
    QStringList columns;  // every sheet column the rows read
    std::optional<ImportKeyCheck> keyCheck;
    QString successText;
};

// The common frame of the worksheet import dialogs: the workbook and sheet
// fields, the help window and links, the path check, the workbook (read
// whole when the import starts), the key checks, and the rows written one
// after another. A subclass writes the rows.
class ExcelImportDialog : public ui::Form {
    Q_OBJECT
  public:
    explicit ExcelImportDialog(ExcelImportSetup setup, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;  // "选择EXCEL文件"
    QLineEdit* Edit2 = nullptr;      // the workbook's path
    QPushButton* SpeedButton1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // the sheet's name
    QPushButton* SpeedButton2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;  // "说明"
    QLabel* Label1 = nullptr;        // the instructions
    LinkLabel* Label3 = nullptr;     // the conversion guide
    LinkLabel* Label4 = nullptr;     // the program folder
    QPushButton* BitBtn1 = nullptr;  // start
    QPushButton* BitBtn2 = nullptr;  // "退出"
    QTimer* Timerguanbi = nullptr;

    // The dialog's own workbook connection and the sheet it read.
    xls::WorkbookReader ADOConnection1;
    xls::SheetTable ADOQuery1;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void Label3Click();
    void Label4Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The import behind the start button: path and sheet checks, the
    // workbook, the key checks, the rows, the success tip. True when done.
    bool ImportFromExcel();

  protected:
    void FormShow() override;

    // Runs after the key checks and before anything is written, with every
    // row that will be written: a dialog that refuses the sheet (a cell that
    // cannot be stored, say) tells the user why and returns false, and the
    // import stops with nothing written.
    virtual bool AcceptRows(const QList<ExcelRow>& rows) {
        Q_UNUSED(rows);
        return true;
    }
    // For AcceptRows: a cell of `titles` in one of `rows` that is no number
    // refuses the sheet, naming the sheet row, its key and the column
    // ("表格第3行串码“A2”的“进价”不是有效的数值：三千。没有导入任何手机，请改正后
    // 重新导入。", `itemWord` being "手机"). True when every cell is a number.
    bool RowNumbersValid(const QList<ExcelRow>& rows, const QStringList& titles,
                         const QString& itemWord);
    // Runs before the first row (for example a slip's header row).
    virtual void BeforeRows() {}
    // Writes one row whose key is not empty; a failing statement throws
    // db::DbError and rolls the whole import back. The rows are one save of
    // the frame: a scope a writer opens joins it.
    virtual void WriteRow(const ExcelRow& row) = 0;
    // Runs after the last row.
    virtual void AfterRows() {}
    // Runs once the rows are committed, before the success tip (for example
    // to show the new rows in a list).
    virtual void AfterCommit() {}

    const ExcelImportSetup& setup() const { return m_setup; }

  private:
    void buildControls();
    bool OpenWorkbook();
    bool CheckNumberCells();
    bool CheckRepeatedKeys();
    bool CheckStoredKeys();
    void WriteRows();
    QList<int> keyedRows() const;
    QList<ExcelRow> KeyedSheetRows() const;

    ExcelImportSetup m_setup;
    int m_keyColumn = -1;
};
