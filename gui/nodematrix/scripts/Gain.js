// Parameter panel of the Gain node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("Gain");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("gain", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("gain", 0, Destination.Node);
panel.addInteger("setImageDataOffsetValue", -2147483647, 2147483647, "", Destination.Extended);
place("setImageDataOffsetValue", 0, Destination.Extended);
