// Parameter panel of the Camera2VideoCurveV3 node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("Camera2VideoCurveV3");
panel.setCols(2);
panel.setRows(4);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("Asa", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("Asa", 0, Destination.Node);
panel.addDouble("blackSignal", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blackSignal", 1, Destination.Node);
panel.addDouble("cutPoint", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("cutPoint", 2, Destination.Node);
panel.addDouble("encodingBlack", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("encodingBlack", 3, Destination.Node);
panel.addDouble("encodingGain", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("encodingGain", 4, Destination.Node);
panel.addDouble("encodingOffset", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("encodingOffset", 5, Destination.Node);
panel.addDouble("knee", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("knee", 6, Destination.Node);
panel.addInteger("lutBitDepth", -2147483647, 2147483647, "", Destination.Node);
place("lutBitDepth", 7, Destination.Node);
panel.addInteger("maxValue", -2147483647, 2147483647, "", Destination.Node);
place("maxValue", 8, Destination.Node);
panel.addDouble("midGraySignal", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("midGraySignal", 9, Destination.Node);
panel.addDouble("nominalSpeed", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("nominalSpeed", 10, Destination.Node);
panel.assign("preset", "ZrNodeMatrixComboBox", Destination.Node);
place("preset", 11, Destination.Node);
panel.addDouble("shoulder", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("shoulder", 12, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.addString("setThreadingModel", undefined, Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
