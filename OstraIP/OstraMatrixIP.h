#ifndef OSTRAIP_OSTRAMATRIXIP_H
#define OSTRAIP_OSTRAMATRIXIP_H

// The matrix, the multi-plane image and the image classes in one include.
#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraRGBImg.h"
#include "OstraIP/OstraRGBIrImg.h"
#include "OstraIP/OstraTriImg.h"
#include "OstraIP/OstraTriRGBImg.h"

#endif
