#ifndef FILEIO_KIVO_IMGREADOPKIVORAW_H
#define FILEIO_KIVO_IMGREADOPKIVORAW_H

#include <cstdint>
#include <string>

#include "FileIo/Kivo/KivoFileHeader.h"
#include "FileIo/Kivo/KivoImg.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"
#include "foundation/MetaData/MetaDataMap.h"

namespace Kivo
{
// Metadata key of the camera header that travels with a KIVORAW image (a std::shared_ptr to a
// KivoFileHeaderV3 copy).
extern const char* const KIVO_HEADER_METADATA_KEY;

// Read operation of KIVORAW camera raw files (".kvo"): header of any version, Bayer samples
// unpacked into one 16-bit plane, metadata from the header.
class ImgReadOpKivoRaw : public Kivo::Beam::ZrImgReadOp<Kivo::Beam::KivoImg>, public ErrorObject
{
public:
    explicit ImgReadOpKivoRaw(const std::string& path);
    ImgReadOpKivoRaw(const std::string& path, Kivo::Beam::ZRImage* image);
    ~ImgReadOpKivoRaw() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    Kivo::Beam::ZRImgInfo imgInfo(bool withExtended) override;

    // Back to the state after construction.
    void reset();

    // Unpacks height x width packed 12-bit samples (whole groups of 8) into 16-bit words.
    void unpack12BitTo16BitBayerPattern(const uint16_t* source, uint16_t* destination) const;

    // The version 3 header read last, under KIVO_HEADER_METADATA_KEY; empty for other versions.
    const MetaDataMap& getMetaDataMap() const { return mMetaDataMap; }

    const KivoFileHeaderV3& header() const { return mHeader; }
    const KivoFileHeader& oldHeader() const { return mOldHeader; }
    int64_t headerVersion() const { return mHeaderVersion; }

protected:
    void fillMetadataFromHeader(const KivoFileHeaderV3& header, const std::string& fileName);
    void fillMetadataFromHeader(const KivoFileHeader& header, const std::string& fileName);

private:
    ErrorValue readBytes(void* destination, int64_t offset, int64_t count);
    ErrorValue readVersion12(const RootInformation& root);
    ErrorValue readVersion3(const RootInformation& root);

    uint64_t mHeight;
    uint64_t mWidth;
    uint64_t mBitsPerSample;
    int mByteOrder; // 2 little-endian, 1 other
    int64_t mHeaderVersion;
    KivoFileHeader mOldHeader;
    KivoFileHeaderV3 mHeader;
    MetaDataMap mMetaDataMap;
};
} // namespace Kivo

#endif
