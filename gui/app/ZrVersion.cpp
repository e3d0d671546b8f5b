/*
 * Fills the inherited version record from the build's texts and fixed numbers.
 */
#include "gui/app/ZrVersion.h"

ZrVersion::ZrVersion(const std::string& name)
{
    this->name = name;
    sourceTree = ZrVersionBuild::sourceTree();
    buildDate = ZrVersionBuild::buildDate();
    compiler = ZrVersionBuild::compiler();
    codeName = "Tressowald";
    buildType = 2;
    buildNr = 30;
    // The search is case-sensitive; a name without this text gives 2.
    major = name.find("KIVO Tint Werk") != std::string::npos ? 1 : 2;
    minor = 0;
    edit = 0;
    valid = true;
}
