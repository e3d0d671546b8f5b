// Parameter panel of the Saturation node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("Saturation");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("saturation", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("saturation", 0, Destination.Node);
