// Where a request ends in what a client has sent: the same answer whether the bytes come at once
// or one by one, and the limits kept however the request is framed.
#include "remote/quillRequestFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Passed to the frames in both tests. The table writes sizes out around it: Content-Length 4097
// and chunk size 1001 (hexadecimal for 4097) are one byte over, and two chunks of hexadecimal 800
// are 2048 bytes each. Change them together with this value.
const size_t limit = 4096;
// A marker for the table's end column, not a real offset: the check replaces it with the size of
// the case's own bytes.
const size_t whole = std::string::npos;

struct Framed
{
    quillRequestFrame::Status status;
    size_t end;
    bool expectsContinue;
};

// The frame's verdict on the bytes sent in pieces of the given size, and ended after them or not.
Framed frame(const std::string& bytes, size_t piece, bool ended)
{
    // A new frame for each run, because a frame keeps its verdict and could not be used for a
    // second request.
    quillRequestFrame frame(limit);
    quillRequestFrame::Status status = quillRequestFrame::Incomplete;
    // Stops at the first verdict, so one given too early on a prefix is what the test sees. The
    // piece must be greater than 0, or size would not grow and an incomplete request would loop
    // forever.
    for (size_t size = 0; size < bytes.size() && status == quillRequestFrame::Incomplete;)
    {
        // The frame gets all bytes from the start each time, not just the new piece: 10 bytes in
        // pieces of 7 make calls with sizes 7 and 10.
        size = std::min(bytes.size(), size + piece);
        // The end is reported only along with the last byte; before that the client could still be
        // sending.
        status = frame.update(bytes.data(), size, ended && size == bytes.size());
    }
    // The loop does not run for empty input, so without this call the case "nothing, ended" would
    // stay incomplete instead of malformed.
    if (bytes.empty())
        status = frame.update(bytes.data(), 0, ended);
    return Framed{status, frame.end(), frame.expectsContinue()};
}

// Gives failures a readable word instead of a number. A status added to the enum needs its own
// case here, because all unnamed ones become "?" and would compare as equal.
const char* name(quillRequestFrame::Status status)
{
    switch (status)
    {
        case quillRequestFrame::Incomplete:
            return "incomplete";
        case quillRequestFrame::Complete:
            return "complete";
        case quillRequestFrame::Malformed:
            return "malformed";
        case quillRequestFrame::TooLarge:
            return "too large";
        case quillRequestFrame::LengthRequired:
            return "length required";
    }
    return "?";
}

// Each header passed in must bring its own CRLF; the one added here is the empty line that ends
// the header. The length is not worked out from the body, so callers can state a wrong one or
// none.
std::string post(const std::string& headers, const std::string& body)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}
} // namespace

TEST(QuillRequestFrame, FindsTheEndOfARequestHoweverItArrives)
{
    const std::string envelope =
        "<SOAP-ENV:Envelope><SOAP-ENV:Body><ns:getVersion/></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    const std::string sized = post("Content-Length: " + std::to_string(envelope.size()) + "\r\n", envelope);
    // Chunk sizes are hexadecimal: a is the 10 digits and 1F the 31 x's. The last four characters
    // end the zero chunk's line and the request, so cutting off two leaves the closing empty line
    // missing.
    const std::string chunks = post("Transfer-Encoding: chunked\r\n",
                                    "a\r\n0123456789\r\n1F;name=value\r\n" + std::string(31, 'x') + "\r\n0\r\n\r\n");
    const std::string unsized = post("", envelope);
    struct Case
    {
        const char* what;
        std::string bytes;
        bool ended;
        quillRequestFrame::Status expected;
        // The request's length when complete: all of the bytes unless given.
        size_t end;
        // Compared for every case, complete or not, and it stays true once the body has come, as
        // "asked and sent" shows.
        bool expectsContinue;
    };
    // Some rows fix which rule comes first. A missing length is reported as soon as the header
    // ends, even if the body would pass the limit, but a header that itself passes the limit is
    // too large. With chunked and Content-Length 1 together, the end lies after all 5 body bytes,
    // not after 1. The first 30 bytes of the sized request stop inside its Host line.
    const Case cases[] = {
        {"Content-Length", sized, false, quillRequestFrame::Complete, whole, false},
        {"Content-Length, more bytes after it", sized + "POST / HTTP", false, quillRequestFrame::Complete, sized.size(),
         false},
        {"Content-Length, body still coming", sized.substr(0, sized.size() - 1), false, quillRequestFrame::Incomplete,
         0, false},
        {"Content-Length, body cut short", sized.substr(0, sized.size() - 1), true, quillRequestFrame::Malformed, 0,
         false},
        {"header still coming", sized.substr(0, 30), false, quillRequestFrame::Incomplete, 0, false},
        {"header cut short", sized.substr(0, 30), true, quillRequestFrame::Malformed, 0, false},
        {"header names in any case, lines ending in LF only", "POST / HTTP/1.1\ncontent-LENGTH:  3 \n\nabc", false,
         quillRequestFrame::Complete, whole, false},
        {"empty lines before the request line", "\r\n\r\n" + sized, false, quillRequestFrame::Complete, whole, false},
        {"the same length twice", post("Content-Length: 2\r\nContent-Length: 2\r\n", "ab"), false,
         quillRequestFrame::Complete, whole, false},
        {"two lengths", post("Content-Length: 2\r\nContent-Length: 3\r\n", "abc"), false, quillRequestFrame::Malformed,
         0, false},
        {"a length that is no number", post("Content-Length: 2a\r\n", "ab"), false, quillRequestFrame::Malformed, 0,
         false},
        {"an empty length", post("Content-Length:\r\n", "ab"), false, quillRequestFrame::Malformed, 0, false},
        {"a length beyond the limit", post("Content-Length: 4097\r\n", ""), false, quillRequestFrame::TooLarge, 0,
         false},
        {"a length beyond any number", post("Content-Length: 99999999999999999999999999\r\n", ""), false,
         quillRequestFrame::TooLarge, 0, false},
        {"chunks with an extension", chunks, false, quillRequestFrame::Complete, whole, false},
        {"chunks, the last one still coming", chunks.substr(0, chunks.size() - 2), false, quillRequestFrame::Incomplete,
         0, false},
        {"chunks cut short", chunks.substr(0, chunks.size() - 2), true, quillRequestFrame::Malformed, 0, false},
        {"chunks with a trailer", post("Transfer-Encoding: Chunked\r\n", "3\r\nabc\r\n0\r\nX-Checked: yes\r\n\r\n"),
         false, quillRequestFrame::Complete, whole, false},
        {"chunked wins over a length", post("Content-Length: 1\r\nTransfer-Encoding: chunked\r\n", "0\r\n\r\n"), false,
         quillRequestFrame::Complete, whole, false},
        {"a chunk size that is no number", post("Transfer-Encoding: chunked\r\n", "zz\r\n"), false,
         quillRequestFrame::Malformed, 0, false},
        {"a chunk without its line break", post("Transfer-Encoding: chunked\r\n", "3\r\nabcd\r\n0\r\n\r\n"), false,
         quillRequestFrame::Malformed, 0, false},
        {"a chunk beyond the limit", post("Transfer-Encoding: chunked\r\n", "1001\r\n"), false,
         quillRequestFrame::TooLarge, 0, false},
        {"a chunk size line without end", post("Transfer-Encoding: chunked\r\n", std::string(1100, '0')), false,
         quillRequestFrame::Malformed, 0, false},
        {"chunks that add up beyond the limit",
         post("Transfer-Encoding: chunked\r\n", "800\r\n" + std::string(2048, 'x') + "\r\n800\r\n"), false,
         quillRequestFrame::TooLarge, 0, false},
        {"GET has no body", "GET /?wsdl HTTP/1.1\r\nHost: x\r\n\r\n", false, quillRequestFrame::Complete, whole, false},
        {"no length, the connection kept open", unsized, false, quillRequestFrame::LengthRequired, 0, false},
        {"no length, ended", unsized, true, quillRequestFrame::LengthRequired, 0, false},
        {"no length, the header alone", post("", ""), false, quillRequestFrame::LengthRequired, 0, false},
        {"no length, beyond the limit", post("", std::string(limit, 'x')), false, quillRequestFrame::LengthRequired, 0,
         false},
        {"no length, a PUT", "PUT / HTTP/1.1\r\nHost: x\r\n\r\n" + envelope, false, quillRequestFrame::LengthRequired,
         0, false},
        {"a header beyond the limit before it says it has no length",
         post("X: " + std::string(limit, 'y') + "\r\n", ""), false, quillRequestFrame::TooLarge, 0, false},
        {"an envelope without header, ended", "\r\n" + envelope, true, quillRequestFrame::Complete, whole, false},
        {"an envelope without header", envelope, false, quillRequestFrame::Incomplete, 0, false},
        {"a header without end beyond its limit", "POST / HTTP/1.1\r\nX: " + std::string(70000, 'y'), false,
         quillRequestFrame::TooLarge, 0, false},
        {"nothing, ended", "", true, quillRequestFrame::Malformed, 0, false},
        {"a client that waits to be asked for the body", post("Expect: 100-continue\r\nContent-Length: 5\r\n", ""),
         false, quillRequestFrame::Incomplete, 0, true},
        {"asked and sent", post("Expect: 100-Continue\r\nContent-Length: 5\r\n", "hello"), false,
         quillRequestFrame::Complete, whole, true},
    };
    for (const Case& c : cases)
    {
        // One more than the size sends everything in one call and stays above 0 for the empty
        // case. The size_t casts give the list a single type, which the loop needs to compile.
        for (const size_t piece : {c.bytes.size() + 1, size_t(1), size_t(7)})
        {
            // Names the case and piece size in each failure below; the checks do not abort, so the
            // remaining cases still run.
            SCOPED_TRACE(std::string(c.what) + ", in pieces of " + std::to_string(piece));
            const Framed framed = frame(c.bytes, piece, c.ended);
            EXPECT_STREQ(name(c.expected), name(framed.status));
            // The end is compared only for complete requests; the 0 in the other rows is a filler
            // and is not checked.
            if (c.expected == quillRequestFrame::Complete)
            {
                EXPECT_EQ(c.end == whole ? c.bytes.size() : c.end, framed.end);
            }
            EXPECT_EQ(c.expectsContinue, framed.expectsContinue);
        }
    }
}

// Covers both kinds of verdict: a complete one must survive more bytes and the end of the
// connection, and a refusal must survive a good request.
TEST(QuillRequestFrame, AVerdictOnceGivenStays)
{
    const std::string request = post("Content-Length: 2\r\n", "ab");
    quillRequestFrame frame(limit);
    EXPECT_EQ(quillRequestFrame::Complete, frame.update(request.data(), request.size(), false));
    // The 57 bytes of the request and 4096 more are above the limit, so a frame that judged afresh
    // would have reason to answer differently. The end must still be 57.
    const std::string more = request + std::string(limit, 'z');
    EXPECT_EQ(quillRequestFrame::Complete, frame.update(more.data(), more.size(), true));
    EXPECT_EQ(request.size(), frame.end());

    quillRequestFrame refused(limit);
    const std::string malformed = "POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n";
    EXPECT_EQ(quillRequestFrame::Malformed, refused.update(malformed.data(), malformed.size(), false));
    // These bytes do not continue the malformed ones but replace them with a request that a new
    // frame accepts, so only the remembered verdict can give this answer.
    EXPECT_EQ(quillRequestFrame::Malformed, refused.update(request.data(), request.size(), false));
}
