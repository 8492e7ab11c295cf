# add_gauge_module() comes with the skeleton.
