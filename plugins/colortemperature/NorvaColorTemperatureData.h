/*
 * Declares the characterisation tables of the camera data sets, the objects that pair a gain table
 * with a matrix table, and the fixed colour-space matrices. The temperature control picks one of
 * the objects by name and gives its address to the calculator.
 */
#ifndef PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATUREDATA_H
#define PLUGINS_COLORTEMPERATURE_NORVACOLORTEMPERATUREDATA_H

#include "plugins/colortemperature/CCTData.h"

// One camera characterisation: gains {K, red, green, blue, tint slope} and colour matrices
// {K, m00 ... m22} over temperature. Either table may be null.
class NorvaColorTemperatureData
{
public:
    // Passes on just the start of each table and no row count.
    NorvaColorTemperatureData(const CCTData<5>::Row* gainRows, const CCTData<10>::Row* matrixRows)
        : gains(gainRows), matrices(matrixRows)
    {
    }

    CCTData<5> gains;
    CCTData<10> matrices;
};

extern const double Norva02Jun10_gainFactors[][5];
extern const double Norva02Jun10_matrices[][10];
// This set has matrices declared here but no gain table of its own name.
extern const double Norva31Oct10_matrices[][10];
extern const double Norva25Mar10_gainFactors[][5];
extern const double Norva25Mar10_matrices[][10];
extern const double Orel3_gainFactors[][5];
extern const double Orel3_matrices[][10];
extern const double R52_gainFactors[][5];
extern const double R52_matrices[][10];
extern const double R52_gainFactors_2010[][5];
// A reference to an array of exactly five rows, unlike the unsized declarations around it; a
// definition with another row count would not match.
extern const double (&R52_matrices_2010)[5][10];

extern const NorvaColorTemperatureData NorvaColorTemperatureData_02Jun10;
extern const NorvaColorTemperatureData NorvaColorTemperatureData_31Oct10;
extern const NorvaColorTemperatureData NorvaColorTemperatureData_25Mar10;
extern const NorvaColorTemperatureData NorvaColorTemperatureData_Orel3;
extern const NorvaColorTemperatureData NorvaColorTemperatureData_R52;
extern const NorvaColorTemperatureData NorvaColorTemperatureData_R52_2010;

// Colour-space matrices, row by row.
extern const double V3_CameraColorControl_Itu709Matrix[3][3];
extern const double V3_CameraColorControl_Itu709Matrix_26012011[3][3];
extern const double V3_CameraColorControl_P3Matrix[3][3];
extern const double V3_CameraColorControl_P3Matrix_26012011[3][3];
extern const double V3_CameraColorControl_FilmMatrix[3][3];
extern const double CameraColorControl_UnityMatrix[3][3];
// Used as the right-hand factor of a product with the temperature matrix, whereas the V3 matrices
// are copied as they are.
extern const double V1_CameraColorControl_P3Matrix[3][3];

#endif
