#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "data/export_sequence.h"
#include "export/export_writers.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class SharedState;
struct SavedExportOptions;

// The window in which the catalogue is written as a web page, a text file or a CSV file.
class TfrmEsporta : public QDialog {
    Q_OBJECT
  public:
    TfrmEsporta(SharedState& state, QWidget* parent);

    // Frame "Scegli il tipo di esportazione:"
    QComboBox* cbTipofile;
    QCheckBox* cbTipof;
    QPushButton* sb1;
    // Frame "Configura output:"
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label10;
    QCheckBox* cbtitolo;
    QCheckBox* cbmarcatore;
    QCheckBox* cbtipo;
    QCheckBox* cbquantita;
    QCheckBox* cbid;
    QCheckBox* cbvoto;
    QCheckBox* cbnumerazione;
    QCheckBox* cbnote;
    QCheckBox* cbdata;
    QCheckBox* cbprestati;
    QCheckBox* cbeliminato;
    QCheckBox* cbstile;
    QCheckBox* cbcopertina;
    QComboBox* cbresize;
    QComboBox* cbElemento;
    QComboBox* cbOrdine;
    QComboBox* cbsottord;
    QCheckBox* cbRaggruppa;
    QListWidget* lista;
    QMenu* pmenu;
    QAction* Eliminadallalista1;
    QAction* Cancellalista1;
    QAction* Ricaricalista1;
    QLineEdit* txttitle;
    QPushButton* Button2;
    // Frame "Esportazione:"
    QLineEdit* txtFile;
    QPushButton* Button3;
    QCheckBox* cbopen;
    QLabel* lstat;
    QProgressBar* pbar;
    QPushButton* SpeedButton1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    QString FOrderElement;
    QString FOrderDirection;
    QString FSubOrderElement;
    QString FSubOrderDirection;
    // The default file type; -1 before any option was saved, so "Tipo predefinito" is not shown
    // ticked for a choice the user never made.
    int FDefaultFileType = -1;
    int FShownFileType = -1;  // the type the window was last set up for
    // The save dialog's filter and default extension, of the file type shown.
    QString FFilter;
    QString FDefaultExtension;

    // The element boxes in the order of the elements.
    // In the order of the export elements' table.
    std::array<QCheckBox*, 9> ElementBoxes() const;

    void LoadExportOptions();
    void SetOutputOptionsEnabled(bool enabled);
    void ApplyOrderChoice(const QString& element, const QString& direction);
    bool RebuildElementLists();
    void RebuildSubOrderList();
    // The two sub-orders of an element: ascending and descending.
    void AddSubOrders(const QString& caption);

    void cbTipofileChange();
    void sb1Click();
    void ElementBoxClick(QCheckBox* box);
    void cbcopertinaClick();
    void cbElementoChange();
    void cbOrdineChange();
    void cbRaggruppaClick();
    void Eliminadallalista1Click();
    void Cancellalista1Click();
    void Ricaricalista1Click();
    void Button2Click();
    void Button3Click();
    void SpeedButton1Click();
    void BitBtn1Click();

    // The options of the next export, as the controls hold them.
    ExportOptions CurrentOptions() const;

  private:
    std::array<QCheckBox*, 9> FElementBoxes{};
    QWidget* CreateTypeFrame();
    QWidget* CreateOutputFrame();
    QWidget* CreateExportFrame();
    void SetChecked(QCheckBox* box, bool checked);
    void SetGrouping(bool on);
    TitleField ChosenField() const;
    SavedExportOptions OptionsToSave() const;
    void ShowProgress(qint64 position, qint64 maximum);

    SharedState& FState;
};
