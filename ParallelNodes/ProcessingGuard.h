#ifndef PARALLELNODES_PROCESSINGGUARD_H
#define PARALLELNODES_PROCESSINGGUARD_H

#include <functional>

#include "IpGraph/Node.h"

// One processing of a single-input node, CPU and GPU alike: a disabled node runs `passOn`, else
// `step` runs. Any std::exception becomes an ErrorValue; a failure is logged at error level with
// `loggedFormat` (the error's text) and thrown propagated with `thrownFormat` (the node's id as
// text). The formats are the family's own: CPU and GPU nodes log and wrap failures differently.
void guardProcessing(Node& node, bool disabled, const std::function<void()>& passOn, const std::function<void()>& step,
                     const char* loggedFormat, const char* thrownFormat);

#endif
