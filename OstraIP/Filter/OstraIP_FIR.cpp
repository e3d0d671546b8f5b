/*
 * Designs symmetric FIR kernels of even length, evaluates a kernel's amplitude, interpolates
 * between samples, and converts real coefficients to integers whose sum equals a given scale. The
 * design works on one half of the kernel and judges each step by the RMS that response returns.
 * The conversions are layered: the SInt overload checks, rounds and corrects, the S16 overload
 * runs it on a temporary buffer and narrows the result, and OstraIP_FIRMapI reduces the outcome to
 * a status number. No state is kept between calls.
 */
#include "OstraIP/Filter/OstraIP_FIR.h"

#include <cmath>
#include <cstdio>

namespace
{
const double kPi = 3.141592653589793;

// A macro rather than a function, so that file, line and function name are those of the place that
// fails.
#define FIR_ERR(kind, ...) ReturnErrorValue(kind, __FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)

// fmt is used as the format for each value and must consume exactly one double.
void printVec(const char* label, const std::vector<double>& v, const char* fmt)
{
    printf("%s", label);
    for (double x : v)
        printf(fmt, x);
    printf("\n");
}

// Response R_j = 2 sum h[u] C[u][j], difference DR_j = resp_j - R_j, returns the RMS of DR.
double response(const std::vector<double>& h, const std::vector<std::vector<double>>& C,
                const std::vector<double>& resp, std::vector<double>& R, std::vector<double>& DR)
{
    const size_t N = resp.size();
    double sq = 0.0;
    for (size_t j = 0; j < N; ++j)
    {
        double r = 0.0;
        for (size_t u = 0; u < h.size(); ++u)
            r += h[u] * C[u][j];
        // Each h[u] stands for two mirrored taps, hence the factor 2.
        R[j] = 2.0 * r;
        DR[j] = resp[j] - R[j];
        sq += DR[j] * DR[j];
    }
    return std::sqrt(sq / double(N));
}

void printResponse(const char* heading, const std::vector<double>& freq, const char* label,
                   const std::vector<double>& v)
{
    puts(heading);
    printVec("Freq: ", freq, "  %+9.6f");
    printVec(label, v, "  %+9.6f");
}
} // namespace

// Each pass derives a correction from the remaining response difference, scales it and adds it,
// until the RMS gets worse or hardly improves. Only the size of the incoming Kernel matters, not
// its contents, and Kernel is written only on success.
EVT FirIterateEven(std::vector<double>& Kernel, const std::vector<double>& Freq, const std::vector<double>& Resp,
                   double Gain, UInt DbgLvl)
{
    if (Freq.size() != Resp.size())
        return FIR_ERR(DataErr, "Freq.size()=%zu not equal to Resp.size()=%zu", Freq.size(), Resp.size());
    if (Kernel.size() % 2 != 0)
        return FIR_ERR(DataErr, "Kernel.size()=%zu must be even", Kernel.size());
    // The start value sets h[0] and h[1], so the half kernel needs at least two entries.
    if (Kernel.size() < 4)
        return FIR_ERR(DataErr, "Kernel.size()=%zu must be at least 4", Kernel.size());

    const size_t H = Kernel.size() / 2;
    const size_t N = Freq.size();

    if (DbgLvl > 1)
    {
        puts("required response");
        printVec("Freq: ", Freq, "  %8.8f");
        printVec("Resp: ", Resp, "  %8.8f");
    }

    // Cosines are tabulated once, as each pass uses them several times. The centre lies between
    // the two middle taps, so tap u is u + 0.5 samples away from it; Freq is in cycles per sample.
    std::vector<std::vector<double>> C(H, std::vector<double>(N));
    for (size_t u = 0; u < H; ++u)
        for (size_t j = 0; j < N; ++j)
            C[u][j] = std::cos(2.0 * kPi * (double(u) + 0.5) * Freq[j]);

    // At frequency 0 all cosines are 1, so the start response is 2 * (0.7 - 0.2) * Gain = Gain.
    std::vector<double> h(H, 0.0);
    h[0] = 0.7 * Gain;
    h[1] = -0.2 * Gain;
    if (DbgLvl > 1)
    {
        puts("initial kernel");
        printVec("Kern: ", h, "  %8.8f");
    }

    std::vector<double> R(N), DR(N), S(N), d(H);
    double rms = response(h, C, Resp, R, DR);
    if (DbgLvl > 1)
    {
        printResponse("initial response", Freq, "R:    ", R);
        printResponse("differential response", Freq, "DR:   ", DR);
        printf("Initial RMS value = %f\n", rms);
    }

    for (long k = 0;; ++k)
    {
        if (DbgLvl > 1)
            printf("Iteration = %ld.\n", k);
        // Passes 0 to 999 may run; reaching this point with k at 1000 means the RMS never settled.
        if (k == 1000)
            return FIR_ERR(InternErr, "Iteration limit (%ld) reached", 1000L);

        const std::vector<double> saved = h;

        for (size_t u = 0; u < H; ++u)
        {
            // The first pass weights the cosines by the difference itself, later passes by its
            // square, so large deviations dominate. The square loses the sign, which the factor F
            // supplies again further down.
            double s = 0.0;
            for (size_t j = 0; j < N; ++j)
                s += (k == 0 ? C[u][j] * DR[j] : DR[j] * DR[j] * C[u][j]);
            d[u] = s;
        }
        // For example d = {3, 1} sums to 4, each entry loses 2, and {1, -1} remains.
        double dsum = 0.0;
        for (double x : d)
            dsum += x;
        if (DbgLvl > 2)
        {
            puts("difference kernel");
            printVec("DK:   ", d, "  %8.8f");
            printf("\nKernelsum = %f\n", dsum);
        }
        // Zero-sum update: the gain at frequency 0 stays what the start value gave.
        for (size_t u = 0; u < H; ++u)
            d[u] -= dsum / double(H);
        if (DbgLvl > 2)
        {
            puts("constant component removed");
            printVec("DK:   ", d, "  %8.8f");
        }

        double sumDR = 0.0, sumS = 0.0, sumDRS = 0.0, sumDR2 = 0.0;
        for (size_t j = 0; j < N; ++j)
        {
            double s = 0.0;
            for (size_t u = 0; u < H; ++u)
                s += d[u] * C[u][j];
            // S is the response of the correction alone, with the same factor 2 as in response;
            // adding F * d to h changes R by F * S.
            S[j] = 2.0 * s;
            sumDR += DR[j];
            sumS += S[j];
            sumDRS += DR[j] * S[j];
            sumDR2 += DR[j] * DR[j];
        }
        double F;
        if (k == 0)
        {
            // Makes the summed response change equal the summed difference: sumDR - F * sumS = 0.
            F = sumDR / sumS;
            if (DbgLvl > 1)
                printf("Amplitude Aim=%+1.15e, New=%+1.15e, Factor=%+1.15e \n", sumDR, sumS, F);
        }
        else
        {
            // F has the sign of the correlation between DR and S, so the step heads towards the
            // required response. Its length may still be too great, which the RMS comparison below
            // catches.
            F = sumDRS / sumDR2;
            if (DbgLvl > 1)
                printf("Amplitude AN=%+1.15e, AA=%+1.15e, Factor=%+1.15e \n", sumDRS, sumDR2, F);
        }
        for (size_t u = 0; u < H; ++u)
        {
            d[u] *= F;
            h[u] += d[u];
        }
        if (DbgLvl > 2)
        {
            puts("scaled");
            printVec("DK:   ", d, "  %8.8f");
            puts("new kernel");
            printVec("Kern: ", h, "  %8.8f");
        }

        // Also refreshes R and DR, and the next pass builds its correction from this DR.
        const double newRms = response(h, C, Resp, R, DR);
        if (DbgLvl > 2)
        {
            printResponse("new response", Freq, "R:    ", R);
            printResponse("differential response", Freq, "DR:   ", DR);
        }
        if (DbgLvl >= 1)
            printf("Iteration = %3.3ld: RMS = %1.15e\n", k, newRms);

        // A worse result is dropped and the kernel from before this pass is final. R and DR still
        // belong to the dropped one, but nothing reads them after the loop.
        if (newRms > rms)
        {
            h = saved;
            if (DbgLvl >= 1)
                puts("exit loop reverting new optimisation result");
            break;
        }
        // Reached only when the RMS did not rise, so the difference is not negative and the newer
        // kernel is kept.
        if (rms - newRms < 1e-6)
        {
            if (DbgLvl >= 1)
                puts("exit loop using actual kernel");
            break;
        }
        rms = newRms;
    }

    // Mirrors the half around the centre: with H = 2 the kernel becomes {h[1], h[0], h[0], h[1]}.
    for (size_t u = 0; u < H; ++u)
    {
        Kernel[H + u] = h[u];
        Kernel[H - 1 - u] = h[u];
    }
    if (DbgLvl >= 1)
    {
        puts("Iteration terminated, Kernel generated");
        printf("Kernel:   ");
        for (double x : Kernel)
            printf("%10.6f", x);
        printf("\n");
    }
    return EVT();
}

// Magnitude of the kernel's frequency response, with Freq in cycles per sample. {0.5, 0.5} gives 1
// at Freq 0 and 0 at Freq 0.5. Since the return type is double, an empty kernel is reported by
// throwing.
double FirGetAmpl(const std::vector<double>& Kernel, double Freq)
{
    if (Kernel.empty())
        throw FIR_ERR(DataErr, "Kernel.size() = 0.");
    double a = 0.0, b = 0.0;
    for (size_t i = 0; i < Kernel.size(); ++i)
    {
        a += Kernel[i] * std::cos(2.0 * kPi * double(i) * Freq);
        b += Kernel[i] * std::sin(2.0 * kPi * double(i) * Freq);
    }
    return std::sqrt(a * a + b * b);
}

// Sinc interpolation at position x, counted in sample indices; samples outside the vector
// contribute nothing. For {2, 4} and x = 0.5 both weights are about 0.637, which gives about 3.82.
double FirIP(double x, const std::vector<double>& Samples)
{
    double sum = 0.0;
    for (size_t i = 0; i < Samples.size(); ++i)
    {
        const double px = kPi * (x - double(i));
        // At the sample's own position sin(px) / px would be 0 / 0; its limit is 1, so the sample
        // counts in full.
        if (std::fabs(px) < 1e-10)
            sum += Samples[i];
        else
            sum += Samples[i] * std::sin(px) / px;
    }
    return sum;
}

EVT OstraIP_FIRMap(double* Kernel, UInt KernelSize, UInt Scale, SInt* Out, UInt DbgLvl)
{
    if (DbgLvl != 0)
        printf("OstraIP_FIRMap: KernelSize = %lu,  Scale = %lu\n", KernelSize, Scale);
    // An empty kernel is reported as a coefficient sum of 0, below the lower limit.
    if (KernelSize < 1)
        return FIR_ERR(DataErr, "sum of coefficients=%5.3f < %5.3f\n", 0.0, 0.95);

    for (UInt i = 0; i < KernelSize; ++i)
    {
        if (Kernel[i] < -2.0)
            return FIR_ERR(DataErr, "coefficient [%ld] = %f < %5.3f\n", SInt(i), Kernel[i], -2.0);
        // Written as a negated comparison so that NaN, for which every ordered comparison is
        // false, is rejected too.
        if (!(Kernel[i] <= 2.0))
            return FIR_ERR(DataErr, "coefficient [%ld] = %f > %5.3f\n", SInt(i), Kernel[i], 2.0);
    }

    double KSum = 0.0, ASum = 0.0;
    for (UInt i = 0; i < KernelSize; ++i)
    {
        KSum += Kernel[i];
        ASum += std::fabs(Kernel[i]);
    }
    // With the sum held between 0.95 and 1.05, the division by KSum below cannot hit zero and
    // changes the coefficients only slightly.
    if (KSum > 1.05)
        return FIR_ERR(DataErr, "sum of coefficients=%5.3f > %5.3f\n", KSum, 1.05);
    if (KSum < 0.95)
        return FIR_ERR(DataErr, "sum of coefficients=%5.3f < %5.3f\n", KSum, 0.95);
    if (ASum > 4.0)
        return FIR_ERR(DataErr, "sum of |coefficient|=%5.3f > %5.3f\n", ASum, 4.0);
    if (DbgLvl != 0)
        printf("  KSum = %0.6f,  ASum = %0.6f\n", KSum, ASum);

    const SInt limit = 32767;
    SInt maxVal = 0;
    SInt maxPos = 0;
    for (UInt i = 0; i < KernelSize; ++i)
    {
        // Dividing by KSum makes the scaled values add up to Scale before rounding: {0.25, 0.5,
        // 0.25} with Scale 256 gives 64, 128, 64. Negative values round to nearest with halves
        // away from zero, so -2.5 becomes -3, whereas 0.7 becomes 0.
        const double x = Kernel[i] / KSum * double(Scale);
        // Threshold 1.0: everything from 0 up to 1.0 becomes 0.
        const SInt r = (x >= 1.0) ? SInt(std::trunc(x + 0.5)) : -SInt(std::trunc(0.5 - x));
        SInt v = r;
        if (v > limit)
            v = limit;
        if (v < -limit)
            v = -limit;
        // Clamping may take away up to 100: 32800 is accepted as 32767, but 33000 would lose 233
        // and is an error.
        if (std::labs(v - r) > 100)
            return FIR_ERR(InternErr, "Overflow at Kernel[%ld]=%5.3f, scaled to %ld, limit is %ld", SInt(i), Kernel[i],
                           r, v);
        Out[i] = v;
        // The strict comparison keeps the first of several equally large taps.
        if (std::labs(v) > maxVal)
        {
            maxVal = std::labs(v);
            maxPos = SInt(i);
        }
        if (DbgLvl > 1)
            printf("    InKernel[%ld] = %5.3f --> %6.1f --> %5ld --> %5ld,  Max=%5ld,  MaxPos=%2ld\n", SInt(i),
                   Kernel[i], x, r, v, maxVal, maxPos);
    }

    auto isum = [&]()
    {
        SInt s = 0;
        for (UInt i = 0; i < KernelSize; ++i)
            s += Out[i];
        return s;
    };
    auto clampTap = [&](SInt v) { return v > limit ? limit : (v < -limit ? -limit : v); };

    SInt ISum = isum();
    const SInt IScale = SInt(Scale);
    // The sum line of the trace; notEqual ends it while the sum is off.
    auto traceSum = [&](const char* notEqual)
    {
        if (DbgLvl == 0)
            return;
        printf("  ISum = %ld,  IScale = %ld", ISum, IScale);
        if (ISum == IScale)
            printf(",  is equal --> return(ok);\n");
        else
            puts(notEqual);
    };
    traceSum(",  need correction");
    if (ISum == IScale)
        return EVT();

    {
        // The whole rounding error goes to the largest tap, where it matters least in proportion.
        // Three coefficients of 1/3 with Scale 256 round to 85 each, sum 255, and the first
        // becomes 86.
        const SInt old = Out[maxPos];
        Out[maxPos] = clampTap(old + IScale - ISum);
        if (DbgLvl != 0)
            printf("  OutKernel[%ld] = %ld --> %ld\n", maxPos, old, Out[maxPos]);
        ISum = isum();
        traceSum(",  need still correction");
    }
    // The sum can still be off only if the clamp cut the first correction short; the rest then
    // goes to the largest of the other taps.
    if (ISum != IScale)
    {
        SInt pos = 0;
        SInt mag = 0;
        for (UInt i = 0; i < KernelSize; ++i)
        {
            if (SInt(i) == maxPos)
                continue;
            if (std::labs(Out[i]) > mag)
            {
                mag = std::labs(Out[i]);
                pos = SInt(i);
            }
        }
        const SInt old = Out[pos];
        Out[pos] = clampTap(old + IScale - ISum);
        if (DbgLvl != 0)
            printf("  OutKernel[%ld] = %ld --> %ld", pos, old, Out[pos]);
        ISum = isum();
        traceSum(",  need still correction");
        // When this error is returned, Out already holds the rounded and partly corrected values.
        if (ISum != IScale)
            return FIR_ERR(DataErr, "unable to round coefficients correctly,  sum = %ld,  Scale = %ld", ISum, IScale);
    }
    return EVT();
}

EVT OstraIP_FIRMap(double* Kernel, UInt KernelSize, UInt Scale, S16* Out, UInt DbgLvl)
{
    // Guards the fixed buffer tmp below.
    if (KernelSize > 100)
        return FIR_ERR(DataErr, "KernelSize > 100\n");
    SInt tmp[100];
    EVT ev = OstraIP_FIRMap(Kernel, KernelSize, Scale, tmp, DbgLvl);
    // Keeps the error code and appends this call's place to the message; Out has not been written
    // at this point.
    if (ev.isError())
        return ErrorValue(ev.getCode(), "%s\n  (called by %s:%d %s)", ev.getMsg().c_str(),
                          getFileNameFromPath(__FILE__).c_str(), __LINE__,
                          PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str());
    // The values are already limited to 32767 in magnitude, so narrowing does not change them.
    for (UInt i = 0; i < KernelSize; ++i)
        Out[i] = S16(tmp[i]);
    return EVT();
}

// Returns 0 on success and -1 on failure. The message is dropped, so a caller that needs the
// reason has to use the EVT overload.
SInt OstraIP_FIRMapI(double* Kernel, UInt KernelSize, UInt Scale, S16* Out, UInt DbgLvl)
{
    EVT ev = OstraIP_FIRMap(Kernel, KernelSize, Scale, Out, DbgLvl);
    if (DbgLvl > 1 && !ev.isError())
    {
        printf("Kernel:   ");
        for (UInt i = 0; i < KernelSize; ++i)
            printf("%8.1d", int(Out[i]));
        printf("\n");
    }
    return ev.isError() ? -1 : 0;
}
