-- The example site's MySQL table, loaded into the private server that serves the site.
CREATE TABLE sales (month VARCHAR(20) NOT NULL, north INT NOT NULL, south INT NOT NULL);
INSERT INTO sales VALUES ('January', 120, 95), ('February', 135, 102), ('March', 160, 118),
   ('April', 150, 131), ('May', 172, 140), ('June', 190, 155);
