// Every test sees the windows in Italian, whatever the machine's locale; a test of another
// language calls UseLanguage itself.
#include <QCoreApplication>

#include "ui/language.h"

namespace {
void PinItalian() {
    UseLanguage(UiLanguage::Italian);
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(PinItalian)
