// Parameter panel of the JobInput node: one control per parameter the node announces,
// threading and data-offset settings in the extended list.
var panel = new ParameterWidget();
panel.setTitle("JobInput");
panel.setCols(2);
panel.setRows(3);

function place(name, row, dest) {
    panel.addLabel(name + "_label", name, dest);
    panel.setLabelPos(name + "_label", row, 0, 1, 1, dest);
    panel.setWidgetPos(name, row, 1, 1, 1, dest);
}

panel.addInteger("bitdepth", -2147483647, 2147483647, "", Destination.Node);
place("bitdepth", 0, Destination.Node);
panel.addInteger("channels", -2147483647, 2147483647, "", Destination.Node);
place("channels", 1, Destination.Node);
panel.assign("decodetype", "ZrNodeMatrixComboBox", Destination.Node);
place("decodetype", 2, Destination.Node);
panel.addString("filename", undefined, Destination.Node);
place("filename", 3, Destination.Node);
panel.addInteger("headersize", -2147483647, 2147483647, "", Destination.Node);
place("headersize", 4, Destination.Node);
panel.addString("lutfilename", undefined, Destination.Node);
place("lutfilename", 5, Destination.Node);
panel.addInteger("numberInSequence", -2147483647, 2147483647, "", Destination.Node);
place("numberInSequence", 6, Destination.Node);
panel.addString("readmode", undefined, Destination.Node);
place("readmode", 7, Destination.Node);
panel.addInteger("xsize", -2147483647, 2147483647, "", Destination.Node);
place("xsize", 8, Destination.Node);
panel.addInteger("ysize", -2147483647, 2147483647, "", Destination.Node);
place("ysize", 9, Destination.Node);
panel.addString("mode", undefined, Destination.Node);
place("mode", 10, Destination.Node);
