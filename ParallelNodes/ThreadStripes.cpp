#include "ParallelNodes/ThreadStripes.h"

#include <sstream>

namespace Ravell
{
namespace
{
bool isEmpty(const AOI& a)
{
    return a.dy <= 0 || a.dx <= 0;
}

AOI stripeArea(const ThreadStripe& s)
{
    return s.numLines > 0 ? AOI(s.firstLine, s.numLines, 0, 1) : AOI(0, 0, 0, 0);
}

AOI overlapArea(const ThreadStripe& s)
{
    return s.numLines > 0 ? AOI(s.firstLine - s.overlapBefore, s.overlapBefore + s.numLines + s.overlapAfter, 0, 1)
                          : AOI(0, 0, 0, 0);
}

bool within(const AOI& a, int height)
{
    return a.y >= 0 && a.y + a.dy <= height && a.x >= 0 && a.x + a.dx <= 1;
}

bool intersects(const AOI& a, const AOI& b)
{
    return a.y < b.y + b.dy && b.y < a.y + a.dy && a.x < b.x + b.dx && b.x < a.x + a.dx;
}
} // namespace

std::string asClearText(const AOI& aoi)
{
    std::ostringstream s;
    s << "Pixels x [" << aoi.x << "-" << aoi.x + aoi.dx - 1 << "] y [" << aoi.y << "-" << aoi.y + aoi.dy - 1 << "]";
    return s.str();
}

std::string ThreadStripes::Param::asText() const
{
    std::ostringstream s;
    s << "numStripes=" << numStripes << ","
      << "DY=" << DY << ","
      << "overlap=" << overlap << ","
      << "lineMul=" << lineMul;
    return s.str();
}

ThreadStripes::ThreadStripes() : param{0, 0, 0, 1}, nonEmptyStripes(0) {}

void ThreadStripes::setParam(const Param& p)
{
    param = p;
    update();
}

void ThreadStripes::setRaw(const Param& p, const std::vector<ThreadStripe>& s, int nonEmpty)
{
    param = p;
    stripes = s;
    nonEmptyStripes = nonEmpty;
}

std::vector<ThreadStripe> ThreadStripes::calcThreadStripes(int n, int h)
{
    std::vector<ThreadStripe> out;
    if (n < 1)
        return out;
    out.assign(static_cast<size_t>(n), ThreadStripe{0, 0, 0, 0});
    if (h < 1)
        return out;
    int first = 0;
    for (int i = 0; i < n; ++i)
    {
        out[i].firstLine = first;
        out[i].numLines = h / n + (i < h % n ? 1 : 0);
        first += out[i].numLines;
    }
    return out;
}

std::vector<ThreadStripe> ThreadStripes::calcThreadStripes(int n, int h, int overlap)
{
    std::vector<ThreadStripe> out = calcThreadStripes(n, h);
    addOverlap(out, h, overlap);
    return out;
}

std::vector<ThreadStripe> ThreadStripes::calcThreadStripes(int n, int h, int overlap, int m)
{
    std::vector<ThreadStripe> out;
    if (n < 1)
        return out;
    out.assign(static_cast<size_t>(n), ThreadStripe{0, 0, 0, 0});
    if (h < 1)
        return out;
    if (m < 1)
        m = 1;
    const int base = (h / m / n) * m;
    const int rest = h - base * n;
    const int q = rest / m;
    const int r = rest - q * m;
    for (int i = 0; i < n; ++i)
        out[i].numLines = i < q ? base + m : base;
    if (r > 0)
    {
        if (base < 1)
            out[q > 0 ? q - 1 : 0].numLines += r;
        else
            out[n - 1].numLines += r;
    }
    int first = 0;
    for (int i = 0; i < n; ++i)
    {
        out[i].firstLine = first;
        first += out[i].numLines;
    }
    addOverlap(out, h, overlap);
    return out;
}

void ThreadStripes::addOverlap(std::vector<ThreadStripe>& stripes, int h, int o)
{
    for (ThreadStripe& s : stripes)
    {
        if (s.numLines <= 0)
            continue;
        const int lastLine = s.firstLine + s.numLines - 1;
        s.overlapBefore = s.firstLine - o > 0 ? o : 0;
        s.overlapAfter = o + lastLine < h ? o : h - 1 - lastLine;
    }
}

void ThreadStripes::update()
{
    stripes.clear();
    if (param.lineMul < 2)
    {
        stripes = calcThreadStripes(param.numStripes, param.DY);
        if (param.overlap != 0)
            addOverlap(stripes, param.DY, param.overlap);
    }
    else
        stripes = calcThreadStripes(param.numStripes, param.DY, param.overlap, param.lineMul);
    nonEmptyStripes = 0;
    for (ThreadStripe& s : stripes)
    {
        if (s.numLines > 0)
            ++nonEmptyStripes;
        else
            s = ThreadStripe{0, 0, 0, 0};
    }
}

std::string ThreadStripes::asText(const std::string& prefix, const std::string& suffix,
                                  const std::string& separator) const
{
    std::ostringstream s;
    for (size_t i = 0; i < stripes.size(); ++i)
    {
        if (i > 0)
            s << separator;
        s << prefix << stripes[i].firstLine << "," << stripes[i].numLines << "," << stripes[i].overlapBefore << ","
          << stripes[i].overlapAfter << suffix;
    }
    return s.str();
}

ErrorValue ThreadStripes::check(const ThreadStripes& t)
{
    const Param& p = t.param;
    const std::vector<ThreadStripe>& s = t.stripes;
    const int nonEmpty = t.nonEmptyStripes;
    ErrorValue e;
    auto fail = [&](const ErrorValue& error)
    {
        e = error;
        e.propagate("param={ %s }", p.asText().c_str());
        e.propagate("stripes={ %s }", t.asText("{", "}", "\n").c_str());
        e.propagate("check of computed thread stripes failed");
        return e;
    };

    if (nonEmpty < 0)
        return fail(ErrorValue("nonEmptyStripes negative (%d)", nonEmpty));
    if (nonEmpty > p.numStripes)
        return fail(ErrorValue("nonEmptyStripes larger than number of stripes (%d > %d)", nonEmpty, p.numStripes));
    if (static_cast<int>(s.size()) != p.numStripes)
        return fail(ErrorValue("number of stripes differs from number of threads (%d != %d)",
                               static_cast<int>(s.size()), p.numStripes));
    for (int i = 0; i < static_cast<int>(s.size()); ++i)
    {
        const bool empty = s[i].numLines <= 0;
        if (i < nonEmpty && empty)
            return fail(ErrorValue("stripe %d is empty, but number of non-empty stripes is %d", i, nonEmpty));
        if (i >= nonEmpty && !empty)
            return fail(ErrorValue("stripe %d is not empty, but number of non-empty stripes is %d", i, nonEmpty));
        if (isEmpty(stripeArea(s[i])) != empty)
            return fail(ErrorValue("invalid emptyness of AOI of stripe %d", i));
        if (isEmpty(overlapArea(s[i])) != empty)
            return fail(ErrorValue("invalid emptyness of overlap AOI of stripe %d", i));
    }
    long sum = 0;
    for (int i = 0; i < nonEmpty; ++i)
        sum += s[i].numLines;
    if (sum != p.DY)
        return fail(
            ErrorValue("total number of lines (%d) differs from image height (%d)", static_cast<int>(sum), p.DY));
    for (int i = 0; i < nonEmpty; ++i)
    {
        if (!within(stripeArea(s[i]), p.DY))
            return fail(ErrorValue("non-emtpy AOI (%s) of stripe %d is not within image of %d pixels height",
                                   asClearText(stripeArea(s[i])).c_str(), i, p.DY));
        if (!within(overlapArea(s[i]), p.DY))
            return fail(ErrorValue("non-emtpy Overlap AOI (%s) of stripe %d is not within image of %d pixels height",
                                   asClearText(overlapArea(s[i])).c_str(), i, p.DY));
    }
    for (int i = 0; i < nonEmpty; ++i)
        for (int j = i + 1; j < nonEmpty; ++j)
            if (intersects(stripeArea(s[i]), stripeArea(s[j])))
                return fail(ErrorValue("AOIs of stripe %d and %d intersect (%s , %s)", i, j,
                                       asClearText(stripeArea(s[i])).c_str(), asClearText(stripeArea(s[j])).c_str()));
    for (int i = 0; i + 1 < nonEmpty; ++i)
        if (s[i].firstLine + s[i].numLines != s[i + 1].firstLine)
            return fail(ErrorValue("AOIs of stripe %d and %d are not consecutive (%s , %s)", i, i + 1,
                                   asClearText(stripeArea(s[i])).c_str(), asClearText(stripeArea(s[i + 1])).c_str()));
    const int lastLine = nonEmpty > 0 ? s[nonEmpty - 1].firstLine + s[nonEmpty - 1].numLines - 1 : -1;
    if (lastLine != p.DY - 1)
        return fail(ErrorValue("stripes do not cover complete image (last_stripe.y1 = %d , DY = %d)", lastLine, p.DY));
    if (p.lineMul > 1)
    {
        for (int i = 0; i < nonEmpty; ++i)
        {
            if (s[i].firstLine % p.lineMul != 0)
                return fail(ErrorValue("stripe %d starts at line %d, violating multiplicity of %d", i, s[i].firstLine,
                                       p.lineMul));
            if (i + 1 < nonEmpty && s[i].numLines % p.lineMul != 0)
                return fail(
                    ErrorValue("stripe %d covers %d lines, violating multiplicity of %d", i, s[i].numLines, p.lineMul));
        }
    }
    return e;
}
} // namespace Ravell
