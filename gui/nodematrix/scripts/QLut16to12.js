// Parameter panel of the QLut16to12 node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("QLut16to12");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addString("setQuantizationLevels", undefined, Destination.Node);
place("setQuantizationLevels", 0, Destination.Node);
panel.addString("setQuantizationPoints", undefined, Destination.Node);
place("setQuantizationPoints", 1, Destination.Node);
panel.addInteger("setNumCpuThreads", -2147483647, 2147483647, "", Destination.Extended);
place("setNumCpuThreads", 0, Destination.Extended);
panel.addString("setThreadingGroupId", undefined, Destination.Extended);
place("setThreadingGroupId", 1, Destination.Extended);
panel.addString("setThreadingModel", undefined, Destination.Extended);
place("setThreadingModel", 2, Destination.Extended);
