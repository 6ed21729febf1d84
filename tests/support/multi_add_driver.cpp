/*
 * Looks up the multi-add window's controls in the constructor: the single ones in the initialiser
 * list, then the per-row ones in a loop over kRows. The pointers are valid only while the window
 * lives.
 */
#include "tests/support/multi_add_driver.h"

#include <QByteArray>

#include "tests/support/controls.h"

namespace {
template <typename T>
T* RowControl(const QWidget& add, const char* column, int row) {
    // Object names count rows from 1 and the arrays from 0, so column "mar" with row 0 looks for
    // mar1. The joined name is a temporary that lasts until Control returns.
    return Control<T>(add, (QByteArray(column) + QByteArray::number(row + 1)).constData());
}
}  // namespace

MultiAddDriver::MultiAddDriver(const QWidget& add)
    : lista(Control<QTableWidget>(add, "lista")),
      Copianumerazione1(Control<QAction>(add, "Copianumerazione1")),
      Copiamarcatore1(Control<QAction>(add, "Copiamarcatore1")),
      Copiatitolo1(Control<QAction>(add, "Copiatitolo1")),
      Button1(Control<QPushButton>(add, "Button1")),
      cmdLookup(Control<QPushButton>(add, "cmdLookup")),
      cbcopy(Control<QCheckBox>(add, "cbcopy")),
      BitBtn2(Control<QPushButton>(add, "BitBtn2")),
      BitBtn1(Control<QPushButton>(add, "BitBtn1")) {
    for (int r = 0; r < kRows; ++r) {
        mar[r] = RowControl<QComboBox>(add, "mar", r);
        numer[r] = RowControl<QComboBox>(add, "numer", r);
        txt[r] = RowControl<QLineEdit>(add, "txt", r);
        cb[r] = RowControl<QComboBox>(add, "cb", r);
        qq[r] = RowControl<QSpinBox>(add, "qq", r);
        jvot[r] = RowControl<QDoubleSpinBox>(add, "jvot", r);
    }
}
