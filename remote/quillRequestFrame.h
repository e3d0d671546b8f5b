#ifndef REMOTE_QUILLREQUESTFRAME_H
#define REMOTE_QUILLREQUESTFRAME_H

#include <cstddef>

// Where one HTTP request ends in what a client has sent so far: after its header, the body is as
// long as its Content-Length or its chunks say; a GET, HEAD, DELETE or OPTIONS without either has
// no body, and any other request that says neither cannot be read (its client may wait for an
// answer with its connection open). A bare SOAP envelope without header is what the client sends
// until it ends its sending. Fed the same growing bytes again, it goes on where it stopped, so a
// request arriving in many pieces is looked at only once.
class quillRequestFrame
{
public:
    enum Status
    {
        Incomplete,
        Complete,
        // Not an HTTP request whose end can be found, or sent only in part.
        Malformed,
        // Larger than the limit, sent or announced.
        TooLarge,
        // A header that announces a body without saying how long it is.
        LengthRequired
    };

    explicit quillRequestFrame(size_t maxBytes);

    // data holds everything the client has sent so far; ended: it sends nothing more. Once the
    // status is no longer Incomplete it stays.
    Status update(const char* data, size_t size, bool ended);
    Status status() const { return m_status; }
    // The request's length once Complete; bytes after it are not part of it.
    size_t end() const { return m_end; }
    // Whether the header has arrived and asks for "100 Continue" before the client sends its body.
    bool expectsContinue() const { return m_expectsContinue && m_headerEnd > 0; }

    static constexpr size_t maxHeaderBytes = 64 * 1024;
    static constexpr size_t maxChunkLineBytes = 1024;

private:
    enum Part
    {
        Start,
        Header,
        Body,
        ChunkLine,
        ChunkData,
        Trailer,
        UntilEnd
    };

    Status readHeader(const char* data, size_t size);
    Status readChunks(const char* data, size_t size);
    // A line of the header without its line break; false when the request's end cannot be known.
    bool takeHeaderLine(const char* line, size_t length);
    Status endHeader(size_t end);
    // Completes the request at end, unless it lies beyond the limit.
    Status completeAt(size_t end);

    size_t m_max;
    Part m_part = Start;
    Status m_status = Incomplete;
    size_t m_end = 0;
    // Where the next line (of the header, a chunk size or the trailer) begins.
    size_t m_lineStart = 0;
    // How far the current line has been searched for its end.
    size_t m_scanned = 0;
    bool m_requestLineSeen = false;
    bool m_bodyless = false;
    bool m_hasLength = false;
    size_t m_length = 0;
    bool m_chunked = false;
    bool m_expectsContinue = false;
    size_t m_headerEnd = 0;
    // The end of the current chunk's data.
    size_t m_chunkEnd = 0;
    size_t m_trailerStart = 0;
};

#endif
