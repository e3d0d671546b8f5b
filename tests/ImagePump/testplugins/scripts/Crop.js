// Parameter panel of the test plug-in's Crop node: the crop rectangle as four integer values.
var panel = new ParameterWidget();
panel.setTitle("Crop");
panel.setCols(2);
panel.addInteger("setCropX", 0, 16384);
panel.addInteger("setCropY", 0, 16384);
panel.addInteger("setCropDX", 1, 16384);
panel.addInteger("setCropDY", 1, 16384);
