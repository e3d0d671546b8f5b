// Parameter panel of the PrinterLights node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("PrinterLights");
panel.setCols(2);
panel.setRows(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.assign("scaling", "ZrNodeMatrixComboBox", Destination.Node);
place("scaling", 0, Destination.Node);
panel.addDouble("setPrinterPointsBlue", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setPrinterPointsBlue", 1, Destination.Node);
panel.addDouble("setPrinterPointsGreen", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setPrinterPointsGreen", 2, Destination.Node);
panel.addDouble("setPrinterPointsRed", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setPrinterPointsRed", 3, Destination.Node);
panel.assign("setPrinterPointsTriplet", "ZrNodeMatrixLineEdit", Destination.Node);
place("setPrinterPointsTriplet", 4, Destination.Node);
panel.assign("sourceMode", "ZrNodeMatrixComboBox", Destination.Node);
place("sourceMode", 5, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.assign("setThreadingModel", "ZrNodeMatrixComboBox", Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
