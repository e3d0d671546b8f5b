#ifndef GUI_BROWSER_KIVODRINTERFACE_H
#define GUI_BROWSER_KIVODRINTERFACE_H

#include "FileIo/ZRImgType.h"
#include "foundation/ErrorValue.h"

// File information for the first frame of a sequence, on local discs and on disc recorders, and the
// display names of the image types.
class KivoDRInterface
{
public:
    enum DiskRecorderStatus
    {
        NoError = 0,
        Error = 1,
        Inaccessible = 2,
        Offline = 3
    };

    KivoDRInterface() = default;
    virtual ~KivoDRInterface() = default;

    virtual ErrorValue FileSize(const char* sequencePath, int frame, int* width, int* height);
    virtual ErrorValue FileInfo(const char* sequencePath, int frame, int* width, int* height, int* bitDepth,
                                Kivo::Beam::ZRImgType* imgType) = 0;
    virtual const char* DisplayImgTypeName(Kivo::Beam::ZRImgType type) = 0;

    // The prefix shown in front of "Disc Recorder" and "Partition".
    static const char* statusText(DiskRecorderStatus status);

    // Handed to the image reader for every header read: 0 standard DPX, 1 S.two DPX.
    int dpxDecodingMethod = 0;
};

#endif
