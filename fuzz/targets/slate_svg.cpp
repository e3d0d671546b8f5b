// Slate templates: the input is an SVG template. The slate generator fills in the job's texts
// (with characters that need escaping) and the generated slate is rendered small, as the slate
// preview renders it.

#include "fuzz/FuzzSupport.h"
#include "gui/viewer/KivoSlateGenerator.h"
#include "gui/viewer/KivoSvgRenderer.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    // Makes the offscreen application the renderer needs, once.
    static KivoSvgRenderer* renderer = new KivoSvgRenderer;

    std::string svg(reinterpret_cast<const char*>(data), size);
    KivoSlateGenerator generator;
    if (generator.setSvgTemplateData(svg).isError())
        return 0;
    generator.setVersion("1.2 <beta>");
    generator.setOperator("O'Neil & \"Sons\"");
    generator.setNotes("</text><script>x</script>");
    generator.setJobInfo("Job 7", "4096x3112", "6.4", "/looks/warm", "rec-2", "cal]]>");
    std::string slate;
    if (generator.getGeneratedSvg(slate).isError())
        return 0;
    if (!renderer->loadSvgFromString(slate).isError())
    {
        int width = 48;
        int height = 27;
        (void)renderer->renderSvg(width, height, true);
    }
    return 0;
}
