// Parameter panel of the ColorOffset node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("ColorOffset");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addInteger("offset", -2147483647, 2147483647, "", Destination.Node);
place("offset", 0, Destination.Node);
