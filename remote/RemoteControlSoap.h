#ifndef REMOTE_REMOTECONTROLSOAP_H
#define REMOTE_REMOTECONTROLSOAP_H

// The generated SOAP declarations, for the service's own sources only.
#include "soapH.h"

namespace Halvaron
{
class RemoteControl;

// The runtime settings of the listening context; copies for connections inherit them.
void configureSoapContext(soap* context, RemoteControl* service);
// Serves the one request of a connection that no request thread can take, in the calling thread:
// whatever it asks, the answer is a busy fault. Releases the copy.
void serveBusy(soap* copy);
// XML-escapes a fault detail: the runtime writes the detail into the answer as XML.
std::string escapeFaultDetail(const std::string& text);
} // namespace Halvaron

#endif
