// Parameter panel of the HighlightDesaturation node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("HighlightDesaturation");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("setDarkThreshold", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setDarkThreshold", 0, Destination.Node);
panel.addDouble("setHighThreshold", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setHighThreshold", 1, Destination.Node);
panel.addDouble("setLowThreshold", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setLowThreshold", 2, Destination.Node);
panel.addDouble("setMidThreshold", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("setMidThreshold", 3, Destination.Node);
