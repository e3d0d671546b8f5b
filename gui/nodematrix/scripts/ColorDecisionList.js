// Parameter panel of the ColorDecisionList node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("ColorDecisionList");
panel.setCols(2);
panel.setRows(5);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.assign("applySaturation", "ZrNodeMatrixComboBox", Destination.Node);
place("applySaturation", 0, Destination.Node);
panel.addDouble("blueOffset", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blueOffset", 1, Destination.Node);
panel.addDouble("bluePower", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("bluePower", 2, Destination.Node);
panel.addDouble("blueSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blueSaturation", 3, Destination.Node);
panel.addDouble("blueSlope", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blueSlope", 4, Destination.Node);
panel.addString("cdlFile", undefined, Destination.Node);
place("cdlFile", 5, Destination.Node);
panel.addInteger("globalOffset", -2147483647, 2147483647, "", Destination.Node);
place("globalOffset", 6, Destination.Node);
panel.addDouble("greenOffset", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenOffset", 7, Destination.Node);
panel.addDouble("greenPower", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenPower", 8, Destination.Node);
panel.addDouble("greenSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenSaturation", 9, Destination.Node);
panel.addDouble("greenSlope", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenSlope", 10, Destination.Node);
panel.addDouble("redOffset", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redOffset", 11, Destination.Node);
panel.addDouble("redPower", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redPower", 12, Destination.Node);
panel.addDouble("redSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redSaturation", 13, Destination.Node);
panel.addDouble("redSlope", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redSlope", 14, Destination.Node);
panel.addDouble("saturationParameter", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("saturationParameter", 15, Destination.Node);
panel.assign("sourceMode", "ZrNodeMatrixComboBox", Destination.Node);
place("sourceMode", 16, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.assign("setThreadingModel", "ZrNodeMatrixComboBox", Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
