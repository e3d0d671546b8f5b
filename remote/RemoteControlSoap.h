#ifndef REMOTE_REMOTECONTROLSOAP_H
#define REMOTE_REMOTECONTROLSOAP_H

// The generated SOAP declarations, for the service's own sources only.
#include "soapH.h"

namespace Halvaron
{
class RemoteControl;

// The runtime settings of the listening context; copies for connections inherit them.
void configureSoapContext(soap* context, RemoteControl* service);
// XML-escapes a fault detail: the runtime writes the detail into the answer as XML.
std::string escapeFaultDetail(const std::string& text);
} // namespace Halvaron

#endif
