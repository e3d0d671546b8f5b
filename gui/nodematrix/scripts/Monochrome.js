// Parameter panel of the Monochrome node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("Monochrome");
panel.setCols(2);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addDouble("blueWeight", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("blueWeight", 0, Destination.Node);
panel.addDouble("greenWeight", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("greenWeight", 1, Destination.Node);
panel.assign("normalizeCoeffSum", "ZrNodeMatrixComboBox", Destination.Node);
place("normalizeCoeffSum", 2, Destination.Node);
panel.addDouble("redWeight", 6, -1000000.0, 1000000.0, "", Destination.Node);
place("redWeight", 3, Destination.Node);
