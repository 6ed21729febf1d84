#pragma once

#include <QDialog>
#include <vector>

#include "data/type_list.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SharedState;

// The list of disc types: add, revive, rename, delete and restore, and their order.
class TfrmTypeManager : public QDialog {
    Q_OBJECT
  public:
    TfrmTypeManager(SharedState& state, QWidget* parent);

    QLineEdit* txtValue;
    QListWidget* lbTypes;
    QPushButton* cmdAdd;
    QPushButton* cmdReplace;
    QPushButton* cmdRemove;
    QPushButton* cmdUp;
    QPushButton* cmdDown;
    QPushButton* Button1;
    QLabel* ntip;
    QPushButton* Button4;

    void FormShow();
    void SetViewMode(DeletedFlag shown);
    void LoadTypes(int index, DeletedFlag shown);
    void txtValueChange();
    void lbTypesClick();
    void cmdAddClick();
    void cmdReplaceClick();
    void cmdRemoveClick();
    void cmdUpClick();
    void cmdDownClick();
    void Button1Click();

  private:
    int Selected() const;
    // Runs a change; a refusal of the catalogue is shown and the view is read again.
    template <typename F>
    void Change(F change, int reloadIndex);

    SharedState& FState;
    // Present or deleted types are listed; the rows of lbTypes, in the same order.
    DeletedFlag FShown = DeletedFlag::No;
    std::vector<TypeEntry> FView;
    bool FFilling = false;
};
