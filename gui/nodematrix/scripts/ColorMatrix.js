// Parameter panel of the ColorMatrix node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("ColorMatrix");
panel.setCols(2);
panel.setRows(3);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("set00", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set00", 0, Destination.Node);
panel.addDouble("set01", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set01", 1, Destination.Node);
panel.addDouble("set02", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set02", 2, Destination.Node);
panel.addDouble("set10", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set10", 3, Destination.Node);
panel.addDouble("set11", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set11", 4, Destination.Node);
panel.addDouble("set12", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set12", 5, Destination.Node);
panel.addDouble("set20", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set20", 6, Destination.Node);
panel.addDouble("set21", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set21", 7, Destination.Node);
panel.addDouble("set22", 14, -1000000.0, 1000000.0, "", Destination.Node);
place("set22", 8, Destination.Node);
panel.addInteger("setImageDataOffsetValue", -2147483647, 2147483647, "", Destination.Extended);
place("setImageDataOffsetValue", 0, Destination.Extended);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 1, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 2, Destination.Extended);
panel.assign("setThreadingModel", "ZrNodeMatrixComboBox", Destination.Extended);
place("setThreadingModel", 3, Destination.Extended);
