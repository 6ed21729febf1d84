/*
 * Returns the version text compiled in through the DISCARIUM_VERSION macro.
 */
#include "common/version.h"

QString ProgramVersion() {
    return QStringLiteral(DISCARIUM_VERSION);
}
