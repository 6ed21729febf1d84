/*
 * Gathers the search window's input fields, results table and menu actions for a test. The lookups
 * run only in the constructor, so the window must have its controls by then. The pointers are not
 * owned and end with the window.
 */
#include "tests/support/search_driver.h"

#include "tests/support/controls.h"

// The names are plain strings: renaming a control in the window still compiles but breaks its
// lookup here.
SearchDriver::SearchDriver(const QWidget& search)
    : txtSearch(Control<QLineEdit>(search, "txtSearch")),
      txtMarcatore(Control<QLineEdit>(search, "txtMarcatore")),
      txtNumeratore(Control<QLineEdit>(search, "txtNumeratore")),
      txtnote(Control<QLineEdit>(search, "txtnote")),
      cboAdd(Control<QComboBox>(search, "cboAdd")),
      cbelim(Control<QCheckBox>(search, "cbelim")),
      cbPrestato(Control<QCheckBox>(search, "cbPrestato")),
      rbAnd(Control<QRadioButton>(search, "rbAnd")),
      rbor(Control<QRadioButton>(search, "rbor")),
      Button1(Control<QPushButton>(search, "Button1")),
      lblnum(Control<QLabel>(search, "lblnum")),
      lvItems(Control<QTableView>(search, "lvItems")),
      lblsel(Control<QLabel>(search, "lblsel")),
      Button2(Control<QPushButton>(search, "Button2")),
      aprom(Control<QAction>(search, "aprom")),
      Elimina1(Control<QAction>(search, "Elimina1")),
      Modifica1(Control<QAction>(search, "Modifica1")),
      CopiaNumeratore1(Control<QAction>(search, "CopiaNumeratore1")),
      Copiamarcatore1(Control<QAction>(search, "Copiamarcatore1")),
      Copiatitolo1(Control<QAction>(search, "Copiatitolo1")) {}
