// Parameter panel of the ColorOffsetRGB node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("ColorOffsetRGB");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addInteger("blueOffset", -2147483647, 2147483647, "", Destination.Node);
place("blueOffset", 0, Destination.Node);
panel.addInteger("greenOffset", -2147483647, 2147483647, "", Destination.Node);
place("greenOffset", 1, Destination.Node);
panel.addInteger("redOffset", -2147483647, 2147483647, "", Destination.Node);
place("redOffset", 2, Destination.Node);
