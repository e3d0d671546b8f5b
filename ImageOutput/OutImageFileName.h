#ifndef IMAGEOUTPUT_OUTIMAGEFILENAME_H
#define IMAGEOUTPUT_OUTIMAGEFILENAME_H

#include <string>

#include "foundation/ErrorValue.h"

// An output path template ("$globaldir/$reel/shot_####.dpx") and its last expansion.
class OutImageFileName
{
public:
    OutImageFileName();
    virtual ~OutImageFileName();

    // Splits the template at its last "/" ("\\" counts as "/"); without one the directory is ".".
    void setup(const std::string& pathTemplate, const std::string& globalDirectory);
    // Expands the directory and file-name variables; nothing changes while all eight values equal
    // those of the previous call. Number placeholders stay in the file name.
    void decode(int width, int height, const std::string& reel, const std::string& scene, const std::string& take,
                const std::string& inputFile, const std::string& timeCode, const std::string& format);

    std::string getOriginalDir() const { return m_directoryTemplate; }
    std::string getOriginalFileName() const { return m_fileNameTemplate; }
    std::string getDirectory() const { return m_directory; }
    std::string getFileName() const { return m_fileName; }
    std::string getGlobalDirectory() const { return m_globalDirectory; }

    // The part of the directory that the template fixes: the text before its first variable (with
    // the global directory in place of "$globaldir"), cut after its last "/".
    std::string getRootDirectory() const;
    // The last expansion must stay below the root and name one file; image metadata must not be
    // able to move frames elsewhere.
    ErrorValue checkExpansion() const;

private:
    std::string m_directoryTemplate;
    std::string m_fileNameTemplate;
    std::string m_globalDirectory;
    std::string m_directory;
    std::string m_fileName;
    int m_width;
    int m_height;
    std::string m_reel;
    std::string m_scene;
    std::string m_take;
    std::string m_inputFile;
    std::string m_timeCode;
    std::string m_format;
    bool m_decoded;
};

#endif
