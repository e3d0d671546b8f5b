// Parameter panel of the GammaCurveV3 node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("GammaCurveV3");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.assign("colorSpace", "ZrNodeMatrixComboBox", Destination.Node);
place("colorSpace", 0, Destination.Node);
panel.addInteger("maxValue", -2147483647, 2147483647, "", Destination.Node);
place("maxValue", 1, Destination.Node);
panel.addDouble("offset", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("offset", 2, Destination.Node);
panel.addDouble("power", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("power", 3, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.addString("setThreadingModel", undefined, Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
