#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTableView;
class MissingCoversModel;
class SharedState;

// Lists the present titles whose cover file is missing, and gives one a new picture or drops its
// cover; lists apart the files of the cover folder that no title names, and sends the chosen ones
// to the trash.
class TfrmCopertineCheck : public QDialog {
    Q_OBJECT
  public:
    TfrmCopertineCheck(SharedState& state, QWidget* parent);

    QLabel* lblstat;
    QTableView* lista;
    QLabel* lblcop;
    QPushButton* anali;
    QPushButton* BitBtn2;
    QMenu* pop;
    QAction* Assegnanuovacopertina1;
    QAction* Eliminacopertina1;
    QLabel* lblorfane;
    QListWidget* lstOrfane;
    QPushButton* cmdCestino;

    // The catalogue's folder with a trailing delimiter, and the chosen row's "ID Titolo".
    QString FDatabaseFolder;
    QString FSelectedId;

    void analiClick();
    void listaSelectItem(int row);
    void Assegnanuovacopertina1Click();
    void Eliminacopertina1Click();
    void cmdCestinoClick();

  private:
    // The analysis again, the list kept scrolled where it was.
    void AnalyseInPlace();

    SharedState& FState;
    MissingCoversModel* FMissing;
};

// Shows the cover check modally over parent.
void OpenCoverCheck(SharedState& state, QWidget* parent);
