// Graphviz DOT dump of Graph, with JPEG thumbnails of the images of image out ports.
#include "IpGraph/Graph.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <jpeglib.h>

#include "IpGraph/Node.h"
#include "IpGraph/NodePortImg.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace
{
// Lets the error callback find the jump target: libjpeg hands back only a pointer to `manager`,
// which is cast to the whole struct. That cast holds only while `manager` stays the first member.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which would end the process. It must not return, since
// libjpeg does not expect to continue after a fatal error.
void onJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// Compresses interleaved 8-bit RGB rows; libjpeg reports fatal errors by long jump, so nothing
// here needs a destructor.
void compressRgb(FILE* file, const JSAMPLE* rgb, JDIMENSION width, JDIMENSION height)
{
    jpeg_compress_struct info;
    JpegError error;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    // setjmp returns 0 on the direct pass and 1 when onJpegError jumps back, so this branch runs
    // only after a failure. The file stays open on both paths; the caller closes it.
    if (setjmp(error.jump))
    {
        jpeg_destroy_compress(&info);
        return;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its defaults from in_color_space, so the input format must be set before it, and the
    // quality and coding settings after it or they would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, FALSE);
    info.optimize_coding = FALSE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // Rows are packed without padding, so row n starts at n * width * 3. The cast widens the
        // product before it can overflow 32 bits, and next_scanline advances with each row
        // written.
        JSAMPROW row = const_cast<JSAMPLE*>(rgb + static_cast<size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

// Writes planes 0..2 (plane 0 as grey for one plane) as an 8-bit RGB JPEG from the top 8 bits
// of each sample. Failures are not the dump's concern.
void writeJpeg(const Ravell::img<unsigned short>& image, const std::string& path)
{
    const long planes = image.m_dc;
    if (planes != 1 && planes != 3 && planes != 4)
        return;
    // With one plane all three references name plane 0, which gives equal red, green and blue. A
    // fourth plane is ignored.
    const Ravell::matrix<unsigned short>& r = image.m_planes[0];
    const Ravell::matrix<unsigned short>& g = image.m_planes[planes == 1 ? 0 : 1];
    const Ravell::matrix<unsigned short>& b = image.m_planes[planes == 1 ? 0 : 2];
    const long width = r.DX();
    const long height = r.DY();
    if (width <= 0 || height <= 0)
        return;

    // Owned here rather than in compressRgb, so the long jump cannot skip its destructor.
    std::vector<JSAMPLE> rgb(static_cast<size_t>(width) * height * 3);
    JSAMPLE* out = rgb.data();
    for (long y = 0; y < height; ++y)
    {
        for (long x = 0; x < width; ++x)
        {
            *out++ = static_cast<JSAMPLE>(r[y][x] >> 8);
            *out++ = static_cast<JSAMPLE>(g[y][x] >> 8);
            *out++ = static_cast<JSAMPLE>(b[y][x] >> 8);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    compressRgb(file, rgb.data(), static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height));
    std::fclose(file);
}

// 100 x 100 black with a light cross, shown for image ports that have nothing to show.
Ravell::img<unsigned short> placeholderPicture()
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> picture(3, 100, 100, Ravell::Alignment(64, 16, 0, 8, 1), allocator);
    for (long p = 0; p < 3; ++p)
    {
        Ravell::matrix<unsigned short>& plane = picture.m_planes[p];
        plane.set(0);
        // One stroke, then its mirror image.
        for (bool mirrored : {false, true})
        {
            // Each step paints three rows of one column: 65000 in the middle, 40000 above and
            // below, which become 253 and 156 after the 8-bit shift. Stopping at 96 keeps the
            // lowest row, k + 2 = 98, inside the plane. The mirrored stroke runs from column 99
            // down to 3.
            for (long k = 0; k <= 96; ++k)
            {
                const long column = mirrored ? 99 - k : k;
                plane[k + 1][column] = 65000;
                plane[k][column] = 40000;
                plane[k + 2][column] = 40000;
            }
        }
    }
    return picture;
}

// An unknown value yields a visible word instead of failing the dump.
std::string policyText(int policy)
{
    switch (policy)
    {
        case DataAccessRead:
            return "Read";
        case DataAccessWrite:
            return "Write";
        case DataAccessPropagate:
            return "Propagate";
        default:
            return "ERROR";
    }
}

const char* flagText(bool flag)
{
    return flag ? "true" : "false";
}

// The outer angle bracket marks a Graphviz HTML-like label and the second one opens the table, so
// each label has to end in a matching double bracket.
const char* const tableStart = "<<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
} // namespace

// Works in three stages: labels and pictures per vertex, then the DOT text in memory, then a
// single write. An ErrorValue from the first two therefore leaves an existing DOT file untouched,
// though JPEGs already written remain. A JPEG that fails to write does not change the result.
bool Graph::writeGraph(std::string path, bool noImages)
{
    // Pictures go beside the DOT file: "out/g.dot" gives "out/noimg.jpg" for the placeholder and
    // "out/g12.jpg" for the thumbnail of vertex 12. A path without a slash puts the placeholder in
    // the current directory.
    const size_t slash = path.rfind('/');
    const std::string placeholderPath =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "noimg.jpg";
    const size_t dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    bool written = false;

    try
    {
        // Indexed by vertex number, like vertexIds, so the DOT loop below can look a label up
        // directly.
        std::vector<std::string> labels(vertexIds.size());
        if (!noImages)
            writeJpeg(placeholderPicture(), placeholderPath);

        for (size_t i = 0; i < vertexIds.size(); ++i)
        {
            const int v = static_cast<int>(i);
            if (vertexIds[i].getHash() == 0 || v >= vertexCount())
                continue;
            std::ostringstream label;
            if (!isOutPort(v))
            {
                NodePortIn* in = getInPort(v);
                if (!in)
                    throw ErrorValue("Node %s port %s is not an in port", vertexIds[i].type().c_str(),
                                     vertexIds[i].name().c_str());
                label << tableStart << "<tr><td>Port: Name '" << in->name() << "' | Type in<br/>"
                      << "BGL index: " << i << "<br/>"
                      << " Data access policy: " << policyText(in->dataAccessPolicy) << "<br/>"
                      << "Copy-on-write: " << flagText(in->copyOnWrite) << "<br/>"
                      << "Input has changed: " << flagText(in->inputChanged) << "<br/>"
                      << "</td></tr></table>>";
            }
            else
            {
                NodePortOut* out = getOutPort(v);
                if (!out)
                    throw ErrorValue("internal error: node port list contains NULL pointer at index %d", v);
                label << tableStart << "<tr>";
                // Null for out ports that carry no image; those get the text cell alone.
                NodePortOutImg* imagePort = dynamic_cast<NodePortOutImg*>(out);
                if (!noImages && imagePort)
                {
                    // The placeholder stands unless the image has at least three planes and a
                    // thumbnail could be made from it.
                    std::string picture = placeholderPath;
                    const Ravell::img<unsigned short>& image = imagePort->getImg();
                    if (image.m_dc >= 3)
                    {
                        Ravell::img<unsigned short> thumbnail;
                        ErrorValue made = Ravell::createThumbnail(thumbnail, 200, image);
                        if (!made.isError())
                        {
                            picture = stem + std::to_string(i) + ".jpg";
                            writeJpeg(thumbnail, picture);
                        }
                    }
                    label << "<td><img src=\"" << picture << "\"/></td>";
                }
                label << "<td>Port: Name '" << out->name() << "' | Type out<br/>"
                      << "BGL index: " << i << "<br/>"
                      << "Data is dirty: " << flagText(out->dirty) << "<br/>"
                      << "</td></tr></table>>";
            }
            labels[i] = label.str();
        }

        std::ostringstream dotText;
        dotText << "digraph G {\n";
        dotText << "node [shape=box style=filled fontsize=10 fontname=times];\n";
        for (int v = 0; v < vertexCount(); ++v)
        {
            // Vertex numbers serve as DOT node names, which is what lets the edge and cluster
            // sections refer to them. The fill colour tells out ports from in ports.
            dotText << v << "[label=" << labels[v]
                    << (m_vertices[v].isOutPort ? " fillcolor=\"#d0e0e0\"" : " fillcolor=\"#e0e0d0\"") << "];\n";
        }
        for (const std::pair<int, int>& edge : m_edges)
            dotText << edge.first << "->" << edge.second << " ;\n";

        // Graphviz draws a box only around subgraphs whose name begins with "cluster"; the counter
        // keeps those names distinct even when nodes share a type.
        int cluster = 0;
        for (const auto& entry : nodesById)
        {
            Node* node = entry.second;
            dotText << "subgraph cluster" << cluster++ << " {\n"
                    << "style=filled;\n"
                    << "fillcolor=\"#f5f6f6\";\n"
                    << "fontsize=11;\n"
                    << "label=\"" << node->getId().type() << "\";\n";
            for (const ElementIdHashedString& portId : outPortsOf(node))
            {
                const int v = findVertex(portId);
                // findVertex gives -1 for a port that is not a vertex. Printing that would add a
                // stray element to the drawing.
                if (v >= 0)
                    dotText << v << " ";
            }
            for (const ElementIdHashedString& portId : inPortsOf(node))
            {
                const int v = findVertex(portId);
                if (v >= 0)
                    dotText << v << " ";
            }
            dotText << "\n}\n";
        }
        dotText << "label=\"" << path << "\";\n\n}\n";

        std::ofstream file(path.c_str(), std::ios::binary | std::ios::trunc);
        if (file)
            file << dotText.str();
        // Closing flushes the buffer, so the state is tested afterwards to catch a late write
        // failure as well as a failed open.
        file.close();
        written = static_cast<bool>(file);
    }
    catch (ErrorValue& err)
    {
        // Only ErrorValue is turned into a logged message and false; other exceptions reach the
        // caller.
        err.propagate("Writing graph failed:");
        logError("%s", err.getMsg().c_str());
        return false;
    }
    logMessage("writeGraph: HINT : 'dot -Tpng -o %s %s' to get a png image of the graph.", (stem + ".png").c_str(),
               path.c_str());
    return written;
}
