// Parameter panel of the BayerColorBalance node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("BayerColorBalance");
panel.setCols(2);
panel.setRows(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.assign("bayerPattern", "ZrNodeMatrixComboBox", Destination.Node);
place("bayerPattern", 0, Destination.Node);
panel.addInteger("bitDepth", -2147483647, 2147483647, "", Destination.Node);
place("bitDepth", 1, Destination.Node);
panel.addDouble("blue", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("blue", 2, Destination.Node);
panel.addDouble("green", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("green", 3, Destination.Node);
panel.addDouble("red", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("red", 4, Destination.Node);
panel.addInteger("setImageDataOffsetValue", -2147483647, 2147483647, "", Destination.Extended);
place("setImageDataOffsetValue", 0, Destination.Extended);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 1, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 2, Destination.Extended);
panel.assign("setThreadingModel", "ZrNodeMatrixComboBox", Destination.Extended);
place("setThreadingModel", 3, Destination.Extended);
