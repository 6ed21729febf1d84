#pragma once

#include <atomic>

#include <QDialog>
#include <QString>
#include <vector>

#include "data/title_import.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class SharedState;

// Brings titles in from a CSV file: the program's own export or a spreadsheet, each column
// mapped to a field of the title, all rows in one transaction.
class TfrmImporta : public QDialog {
    Q_OBJECT
  public:
    TfrmImporta(SharedState& state, QWidget* parent);

    QLineEdit* txtFile;
    QPushButton* Button1;
    QLabel* lblCover;
    QLineEdit* txtCover;  // the own export's cover folder
    QPushButton* Button3;
    QLabel* lblEncoding;
    QLabel* lblSeparator;
    QCheckBox* cbIntestazione;
    QTableWidget* grdAnteprima;
    // One per listed column of the file: the first ones, and any other a field was proposed for.
    std::vector<QComboBox*> cbCampo;
    QLabel* lblNotListed;  // how many columns are left out of the lists
    QRadioButton* rbSalta;
    QRadioButton* rbTutti;
    QProgressBar* pbImport;
    QLabel* lblCount;
    QPlainTextEdit* txtReport;
    QPushButton* BitBtn1;
    QPushButton* Button2;
    QPushButton* BitBtn2;

    // The outcome of the last import, for the file of refused rows.
    ImportOutcome FOutcome;
    bool FRunning = false;
    std::atomic<bool> FCancel = false;  // read by the import's thread

    void Button1Click();
    // Examines the file and shows it; false (after telling why) when it cannot be imported.
    bool LoadFile(const QString& path);
    void Button3Click();
    void cbIntestazioneClick();
    void BitBtn1Click();
    void Button2Click();
    void BitBtn2Click();

    void reject() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FillPreview();
    void FillMapping(const std::vector<ImportField>& mapping);
    void FlowMapping();
    void ShowHeadings();
    std::vector<ImportField> ChosenMapping() const;
    QStringList Headings() const;
    void SetRunning(bool running);
    void ShowReport(const ImportOutcome& outcome);
    void SetTabOrder();
    void SetCoverChoiceEnabled(bool enabled);

    SharedState& FState;
    CsvSource FSource;
    QScrollArea* FMappingScroll;
    QWidget* FMappingBox;
    QGridLayout* FMappingGrid;
    std::vector<QLabel*> FMappingLabels;
    std::vector<int> FShownColumns;     // the file's column of each list
    std::vector<ImportField> FMapping;  // one per column of the file
    int FFlowColumns = 0;
    QWidget* FSettingsBox;
};

// Shows the import window modally over parent; true when titles were added.
bool OpenImportWindow(SharedState& state, QWidget* parent);
