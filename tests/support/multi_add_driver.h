#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <array>

#include "entry/multi_add.h"

// The multi-add window's controls, each found once by its object name: a test presses them as a
// user does (click(), trigger()), so a greyed or unconnected control does nothing, as it would
// for the user. Built from the window itself or from the dialog a WhenModal hands over.
struct MultiAddDriver {
    static constexpr int kRows = TfrmFastadd::kRows;

    explicit MultiAddDriver(const QWidget& add);

    // Row N of the window is index N-1 (mar1 is mar[0]).
    std::array<QComboBox*, kRows> mar{};
    std::array<QComboBox*, kRows> numer{};
    std::array<QLineEdit*, kRows> txt{};
    std::array<QComboBox*, kRows> cb{};
    std::array<QSpinBox*, kRows> qq{};
    std::array<QDoubleSpinBox*, kRows> jvot{};
    QTableWidget* lista;
    // The commands of the last-added list's menu.
    QAction* Copianumerazione1;
    QAction* Copiamarcatore1;
    QAction* Copiatitolo1;
    QPushButton* Button1;    // "Cancella campi"
    QPushButton* cmdLookup;  // "Cerca in rete ..."
    QCheckBox* cbcopy;
    QPushButton* BitBtn2;  // "&Chiudi"
    QPushButton* BitBtn1;  // "&Aggiungi"
};
