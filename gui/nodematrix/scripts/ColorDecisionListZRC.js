// Parameter panel of the ColorDecisionListZRC node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("ColorDecisionListZRC");
panel.setCols(2);
panel.setRows(3);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.assign("applySaturation", "ZrNodeMatrixComboBox", Destination.Node);
place("applySaturation", 0, Destination.Node);
panel.addDouble("blueSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blueSaturation", 1, Destination.Node);
panel.addString("cdlFile", undefined, Destination.Node);
place("cdlFile", 2, Destination.Node);
panel.addInteger("globalOffset", -2147483647, 2147483647, "", Destination.Node);
place("globalOffset", 3, Destination.Node);
panel.addDouble("greenSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenSaturation", 4, Destination.Node);
panel.addDouble("redSaturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redSaturation", 5, Destination.Node);
panel.addDouble("saturationParameter", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("saturationParameter", 6, Destination.Node);
panel.assign("setRgbOffset", "ZrNodeMatrixLineEdit", Destination.Node);
place("setRgbOffset", 7, Destination.Node);
panel.assign("setRgbPower", "ZrNodeMatrixLineEdit", Destination.Node);
place("setRgbPower", 8, Destination.Node);
panel.assign("setRgbSlope", "ZrNodeMatrixLineEdit", Destination.Node);
place("setRgbSlope", 9, Destination.Node);
panel.assign("sourceMode", "ZrNodeMatrixComboBox", Destination.Node);
place("sourceMode", 10, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.assign("setThreadingModel", "ZrNodeMatrixComboBox", Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
