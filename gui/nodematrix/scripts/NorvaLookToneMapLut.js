// Parameter panel of the NorvaLookToneMapLut node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("NorvaLookToneMapLut");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addInteger("Asa", -2147483647, 2147483647, "", Destination.Node);
place("Asa", 0, Destination.Node);
panel.addString("LutFile", undefined, Destination.Node);
place("LutFile", 1, Destination.Node);
panel.assign("mode", "ZrNodeMatrixComboBox", Destination.Node);
place("mode", 2, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.addString("setThreadingModel", undefined, Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
