/*
 * Holds the one definition behind the extern declaration in the header.
 */
#include "gui/engine/ZrLogDirectory.h"

QString gLogDir = ".";
