// The request side of the remote operations: each runs in a request thread, checks its input,
// and either answers by itself or posts its event to the service and waits for the answer.
#include "ImagePump/ImagePumpVersion.h"
#include "foundation/KivoMem/ProcessHeap.h"
#include "foundation/XmlInput.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrVersion.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteControlResult.h"
#include "remote/RemoteControlSoap.h"

#include "HalvaronRemoteControl.nsmap"

#include <QCoreApplication>
#include <QSettings>
#include <QXmlStreamReader>

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>
#include <netdb.h>
#include <sstream>
#include <streambuf>
#include <sys/socket.h>

namespace Halvaron
{
namespace
{
const size_t maxNameBytes = 255;
const size_t maxTitleBytes = 1024;
const size_t maxMessageBytes = 16384;
const size_t maxButtonBytes = 64;
const size_t maxXmlBytes = 16u * 1024u * 1024u;
// The XML parsers of the engine descend one call per element, and their time grows with the
// square of the nesting: a processing is a few levels deep.
const int maxXmlDepth = 256;
const int maxImageCount = 100000;
// The debug line shows no more of a processing's XML: formatting all of a long one makes copies
// of several times its size.
const size_t loggedXmlBytes = 64u * 1024u;

RemoteControl& serviceOf(soap* context)
{
    return *static_cast<RemoteControl*>(context->user);
}

int fault(soap* context, const ErrorValue& error)
{
    const std::string detail = escapeFaultDetail(error.getMsg());
    return soap_receiver_fault(context, "Error", soap_strdup(context, detail.c_str()));
}

// Hands a request without an answer value to the interface thread and tells the client how it went.
int answer(soap* context, RemoteControl::RequestEvent* event)
{
    int result = 0;
    const ErrorValue error = serviceOf(context).waitForRemoteControlResult(
        std::unique_ptr<RemoteControl::RequestEvent>(event), result, context->socket);
    return error.isError() ? fault(context, error) : SOAP_OK;
}

bool hasControlCharacters(const std::string& text)
{
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7f)
            return true;
    }
    return false;
}

ErrorValue checkName(const char* what, const std::string& name, bool mayBeEmpty)
{
    if (name.size() > maxNameBytes)
        return ErrorValue("%s is longer than %u bytes.", what, static_cast<unsigned>(maxNameBytes));
    if (hasControlCharacters(name))
        return ErrorValue("%s contains control characters.", what);
    if (!mayBeEmpty && name.empty())
        return ErrorValue("%s is empty.", what);
    return ErrorValue();
}

ErrorValue checkLength(const char* what, const std::string& text, size_t limit)
{
    if (text.size() > limit)
        return ErrorValue("%s is longer than %u bytes.", what, static_cast<unsigned>(limit));
    return ErrorValue();
}

ErrorValue checkXml(const std::string& xml)
{
    if (xml.size() > maxXmlBytes)
        return ErrorValue("Processing XML is longer than %u bytes.", static_cast<unsigned>(maxXmlBytes));
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<int>(xml.size())));
    bool root = false;
    int depth = 0;
    while (!reader.atEnd())
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            root = true;
            if (++depth > maxXmlDepth)
                return ErrorValue("Processing XML is nested deeper than %d elements.", maxXmlDepth);
        }
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    if (reader.hasError())
        return ErrorValue("Processing XML is not well-formed: %s (line %lld).",
                          reader.errorString().toStdString().c_str(), static_cast<long long>(reader.lineNumber()));
    if (!root)
        return ErrorValue("Processing XML is not well-formed: no root element.");

    // What the engine reads when the processing is activated: the graph inside an <ip> document.
    TiXmlDocument document;
    XmlInput::parse(document, xml);
    if (document.Error())
        return ErrorValue("Processing XML is not well-formed: %s (line %d).", document.ErrorDesc(),
                          document.ErrorRow());
    const TiXmlElement* top = document.RootElement();
    if (!top || std::string(top->Value()) != "ip")
        return ErrorValue("Processing XML is not a processing: its root element is <%s>, not <ip>.",
                          top ? top->Value() : "");
    if (!top->FirstChildElement("ipgraph"))
        return ErrorValue("Processing XML is not a processing: <ip> holds no <ipgraph>.");
    return ErrorValue();
}

// A processing name is a library path: a name without a leading "/" gets one.
std::string processingPath(const std::string& name)
{
    if (!name.empty() && name[0] != '/')
        return "/" + name;
    return name;
}

std::string loggedXml(const std::string& xml)
{
    if (xml.size() <= loggedXmlBytes)
        return xml;
    return xml.substr(0, loggedXmlBytes) + "... (" + std::to_string(xml.size()) + " bytes)";
}

QString text(const std::string& value)
{
    return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

std::string peerAddress(soap* context)
{
    sockaddr_storage peer;
    socklen_t length = sizeof(peer);
    if (getpeername(context->socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return std::string();
    char host[NI_MAXHOST] = {0};
    if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) != 0)
        return std::string();
    std::string address = host;
    if (address.compare(0, 7, "::ffff:") == 0 && address.find('.') != std::string::npos)
        address.erase(0, 7);
    return address;
}

// The request limit, beside the service's other settings.
const char* const requestLimitKey = "RemoteControl/requestTimeoutSeconds";

std::shared_ptr<RemoteControlResult> newRecord()
{
    const int limit = QSettings().value(QLatin1String(requestLimitKey), RemoteControl::requestTimeoutSeconds).toInt();
    return std::make_shared<RemoteControlResult>(std::max(1, limit));
}

// A request that has arrived, as the runtime reads it: the bytes are not copied.
class RequestBytes : public std::streambuf
{
public:
    RequestBytes(const char* data, size_t size) : m_size(size)
    {
        char* begin = const_cast<char*>(data);
        setg(begin, begin, begin + size);
    }
    size_t size() const { return m_size; }

private:
    size_t m_size;
};
} // namespace

void serveReceived(soap* copy, const char* request, size_t size)
{
    RequestBytes bytes(request, size);
    std::istream in(&bytes);
    copy->is = &in;
    RemoteControl::processSoapRequest(copy);
    // A large request has made copies of several times its size, here, in the runtime and in the
    // interface thread; what they left free inside the heap goes back to the system.
    if (size > RemoteControl::smallRequestBytes)
        ProcessHeap::giveBackFreed();
}

std::string faultAnswer(soap* copy, const char* request, size_t size, const std::string& text)
{
    RequestBytes bytes(request, size);
    std::istream in(&bytes);
    std::ostringstream out;
    copy->is = &in;
    copy->os = &out;
    // The answer goes to out alone, and the runtime asks no socket whether it may be sent.
    copy->socket = SOAP_INVALID_SOCKET;
    copy->master = SOAP_INVALID_SOCKET;
    // Read as far as the body begins, so that the fault speaks the request's SOAP version; without
    // a request, or before the runtime has read its envelope, it speaks SOAP 1.1.
    if (size > 0 && soap_begin_serve(copy) != SOAP_OK)
    {
        // The runtime has sent its own fault about the bytes it could not read, which may be a part
        // of a request only: the client learns that it is not served, and why.
        out.str(std::string());
    }
    if (copy->version == 0)
        copy->version = 1;
    fault(copy, ErrorValue("%s", text.c_str()));
    soap_send_fault(copy);
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
    return out.str();
}

namespace
{
using HeaderLine = int (*)(soap*, const char*, const char*);

// How the runtime writes and reads a line of an HTTP header, as a context has it from the start.
struct RuntimeHeaderLines
{
    HeaderLine write;
    HeaderLine read;
};

const RuntimeHeaderLines& runtimeHeaderLines()
{
    static const RuntimeHeaderLines lines = []
    {
        soap* context = soap_new();
        const RuntimeHeaderLines own{context->fposthdr, context->fparsehdr};
        soap_free(context);
        return own;
    }();
    return lines;
}

HeaderLine runtimeHeaderLine()
{
    return runtimeHeaderLines().write;
}

// A length that a header announces counts no further than the bytes that came. The runtime reads
// some bodies whole, that of a first line that it takes for an answer's status for one, into a
// block of the announced size; and the frame does not bound the length of a chunked request.
int receivedHeaderLine(soap* context, const char* key, const char* value)
{
    const int result = runtimeHeaderLines().read(context, key, value);
    // The runtime reads requests from their bytes only.
    const RequestBytes* bytes = context->is ? dynamic_cast<const RequestBytes*>(context->is->rdbuf()) : nullptr;
    if (bytes && context->length > bytes->size())
        context->length = bytes->size();
    return result;
}

int headerLine(soap* context, const char* key, const char* value);

// The empty line that ends a "100 Continue" the runtime was kept from sending.
int afterContinue(soap* context, const char* key, const char* value)
{
    context->fposthdr = headerLine;
    return key || value ? headerLine(context, key, value) : SOAP_OK;
}

// "100 Continue" is the server loop's to send, as soon as the header is in: the runtime reads a
// request only once all of it has come and would send the client a second one.
int headerLine(soap* context, const char* key, const char* value)
{
    if (key && !value && std::strcmp(key, "HTTP/1.1 100 Continue") == 0)
    {
        context->fposthdr = afterContinue;
        return SOAP_OK;
    }
    return runtimeHeaderLine()(context, key, value);
}
} // namespace

void configureSoapContext(soap* context, RemoteControl* service)
{
    context->fposthdr = headerLine;
    context->fparsehdr = receivedHeaderLine;
    context->double_format = "%.8G";
    // Requests are served once they have arrived whole; the time limits bound sending the answer.
    context->recv_timeout = RemoteControl::idleTimeoutSeconds;
    context->send_timeout = RemoteControl::socketTimeoutSeconds;
    context->transfer_timeout = RemoteControl::transferTimeoutSeconds;
    context->accept_timeout = RemoteControl::acceptTimeoutSeconds;
    context->bind_flags = SO_REUSEADDR;
    context->socket_flags = MSG_NOSIGNAL;
    context->recv_maxlength = RemoteControl::maxRequestBytes;
    context->maxlevel = 32;
    soap_clr_imode(context, SOAP_IO_KEEPALIVE);
    soap_clr_omode(context, SOAP_IO_KEEPALIVE);
    context->user = service;
}

std::string escapeFaultDetail(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
} // namespace Halvaron

using Halvaron::RemoteControl;

int ns__start(soap* context, ns__startResponse&)
{
    qDebug("RemoteControl - [Server] Client start remote control.");
    RemoteControl& service = Halvaron::serviceOf(context);
    if (!service.shuttingDown())
        QCoreApplication::postEvent(
            &service, new RemoteControl::StartEvent(QString::fromStdString(Halvaron::peerAddress(context))));
    return SOAP_OK;
}

int ns__stop(soap* context, ns__stopResponse&)
{
    qDebug("RemoteControl - [Server] Client stops remote control.");
    RemoteControl& service = Halvaron::serviceOf(context);
    if (!service.remoteControlled())
        return Halvaron::fault(context, ErrorValue("Remote Control not started."));
    if (!service.shuttingDown())
        QCoreApplication::postEvent(&service, new RemoteControl::StopEvent);
    return SOAP_OK;
}

int ns__isRecording(soap* context, ns__isRecordingResponse& response)
{
    qDebug("RemoteControl - [Server] Client asks for recording status.");
    int result = 0;
    const ErrorValue error = Halvaron::serviceOf(context).waitForRemoteControlResult(
        std::unique_ptr<RemoteControl::RequestEvent>(new RemoteControl::IsRecordingEvent(Halvaron::newRecord())),
        result, context->socket);
    if (error.isError())
        return Halvaron::fault(context, error);
    response.isRecording = result > 0;
    response.currentFrame = result;
    return SOAP_OK;
}

int ns__startRecording(soap* context, ns__startRecordingResponse&)
{
    qDebug("RemoteControl - [Server] Client starts recording.");
    int result = 0;
    const ErrorValue error = Halvaron::serviceOf(context).waitForRemoteControlResult(
        std::unique_ptr<RemoteControl::RequestEvent>(new RemoteControl::StartRecordingEvent(Halvaron::newRecord())),
        result, context->socket);
    return error.isError() ? Halvaron::fault(context, error) : SOAP_OK;
}

int ns__adjustRecordingBuffer(soap* context, std::string node, int imageCount, ns__adjustRecordingBufferResponse&)
{
    qDebug("RemoteControl - [Server] Client adjusts recording buffer (Node '%s' Frames '%d').", node.c_str(),
           imageCount);
    ErrorValue error = Halvaron::checkName("Node name", node, false);
    if (!error.isError() && (imageCount < 1 || imageCount > Halvaron::maxImageCount))
        error = ErrorValue("Image count %d is outside 1 to %d.", imageCount, Halvaron::maxImageCount);
    if (error.isError())
        return Halvaron::fault(context, error);
    auto* event = new RemoteControl::AdjustRecordingBufferEvent(Halvaron::newRecord());
    event->node = Halvaron::text(node);
    event->imageCount = imageCount;
    return Halvaron::answer(context, event);
}

int ns__setRenderTarget(soap* context, std::string node, std::string port, ns__setRenderTargetResponse&)
{
    qDebug("RemoteControl - [Server] Client sets render target (Node '%s' Port '%s').", node.c_str(), port.c_str());
    ErrorValue error = Halvaron::checkName("Node name", node, false);
    if (!error.isError())
        error = Halvaron::checkName("Port name", port, false);
    if (error.isError())
        return Halvaron::fault(context, error);
    auto* event = new RemoteControl::SetRenderTargetEvent(Halvaron::newRecord());
    event->node = Halvaron::text(node);
    event->port = Halvaron::text(port);
    return Halvaron::answer(context, event);
}

int ns__setActiveProcessing(soap* context, std::string name, ns__setActiveProcessingResponse&)
{
    qDebug("RemoteControl - [Server] Client activates processing (Name '%s').", name.c_str());
    ErrorValue error = Halvaron::checkName("Processing name", name, true);
    if (error.isError())
        return Halvaron::fault(context, error);
    auto* event = new RemoteControl::SetActiveProcessingEvent(Halvaron::newRecord());
    event->name = Halvaron::text(Halvaron::processingPath(name));
    return Halvaron::answer(context, event);
}

int ns__setProcessingXml(soap* context, std::string name, std::string xml, ns__setProcessingXmlResponse&)
{
    qDebug("RemoteControl - [Server] Client sets processing (Name '%s' Data '%s').", name.c_str(),
           Halvaron::loggedXml(xml).c_str());
    ErrorValue error = Halvaron::checkName("Processing name", name, true);
    if (!error.isError())
        error = Halvaron::checkXml(xml);
    if (error.isError())
        return Halvaron::fault(context, error);
    auto* event = new RemoteControl::SetProcessingXmlEvent(Halvaron::newRecord());
    event->name = Halvaron::text(Halvaron::processingPath(name));
    event->xml = Halvaron::text(xml);
    return Halvaron::answer(context, event);
}

int ns__showMessageBox(soap* context, std::string title, std::string message, std::string button0, std::string button1,
                       ns__showMessageBoxResponse& response)
{
    qDebug("RemoteControl - [Server] Client shows message (Title '%s' Message '%s').", title.c_str(), message.c_str());
    ErrorValue error = Halvaron::checkLength("Title", title, Halvaron::maxTitleBytes);
    if (!error.isError())
        error = Halvaron::checkLength("Message", message, Halvaron::maxMessageBytes);
    if (!error.isError())
        error = Halvaron::checkLength("Button text", button0, Halvaron::maxButtonBytes);
    if (!error.isError())
        error = Halvaron::checkLength("Button text", button1, Halvaron::maxButtonBytes);
    if (!error.isError() && button0.empty())
        error = ErrorValue("The first button text is empty.");
    if (error.isError())
        return Halvaron::fault(context, error);
    // It waits its turn as long as any request; once shown, the box has a limit of its own.
    auto* event = new RemoteControl::ShowMessageBoxEvent(Halvaron::newRecord());
    event->title = Halvaron::text(title);
    event->message = Halvaron::text(message);
    event->button0 = Halvaron::text(button0);
    event->button1 = Halvaron::text(button1);
    int result = 0;
    error = Halvaron::serviceOf(context).waitForRemoteControlResult(std::unique_ptr<RemoteControl::RequestEvent>(event),
                                                                    result, context->socket);
    if (error.isError())
        return Halvaron::fault(context, error);
    response.buttonPressed = result;
    return SOAP_OK;
}

int ns__getVersion(soap*, ns__getVersionResponse& response)
{
    qDebug("RemoteControl - [Server] Client requests version.");
    const ZrVersion application(SWInfo::ApplicationName.toStdString());
    response.version.application = application.GetVersionString(true);
    const ImagePumpVersion engine;
    char text[512];
    std::snprintf(text, sizeof(text), "%lu.%lu.%lu.b%lu %s", engine.major, engine.minor, engine.edit, engine.buildNr,
                  engine.GetBuildTypeAsText().c_str());
    response.version.imagePump = text;
    return SOAP_OK;
}
