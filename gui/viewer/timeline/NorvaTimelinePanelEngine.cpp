#include "gui/viewer/timeline/NorvaTimelinePanel.h"

// The panel's way into the engine; filled in once the engine facade is available.

void NorvaTimelinePanel::connectDisplayQueue() {}

void NorvaTimelinePanel::resetProcessingStats() {}

void NorvaTimelinePanel::adjustSequenceModes() {}

void NorvaTimelinePanel::gotoPosition(long, bool) {}
