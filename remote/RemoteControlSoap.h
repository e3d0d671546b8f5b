#ifndef REMOTE_REMOTECONTROLSOAP_H
#define REMOTE_REMOTECONTROLSOAP_H

// The generated SOAP declarations, for the service's own sources only.
#include "soapH.h"

#include <cstddef>
#include <string>

namespace Halvaron
{
class RemoteControl;

// The runtime settings of the listening context; copies for connections inherit them.
void configureSoapContext(soap* context, RemoteControl* service);
// Serves a request that has arrived whole (size bytes at request), in the calling thread: the
// runtime reads it from there and answers on the copy's connection. Releases the copy.
void serveReceived(soap* copy, const char* request, size_t size);
// The bytes of the answer to a request that is not served, whole or in part: a fault with the
// text, in the request's SOAP version once the runtime has read its envelope, else in SOAP 1.1;
// with no request (size 0), too. No connection is touched; releases the copy.
std::string faultAnswer(soap* copy, const char* request, size_t size, const std::string& text);
// XML-escapes a fault detail: the runtime writes the detail into the answer as XML.
std::string escapeFaultDetail(const std::string& text);
} // namespace Halvaron

#endif
